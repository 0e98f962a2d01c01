#include "platform/font_configuration.h"

#include <fontconfig/fontconfig.h>

FontConfigurationLoader::FontConfigurationLoader() : m_thread([] { FcInit(); }) {}

FontConfigurationLoader::~FontConfigurationLoader()
{
    wait();
}

void FontConfigurationLoader::wait()
{
    if (m_thread.joinable())
        m_thread.join();
}

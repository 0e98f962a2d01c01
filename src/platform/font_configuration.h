#pragma once

#include <thread>

/// Reads the system's font configuration on a thread of its own while the toolkit starts, rather than at
/// the first text that the program measures. Construct it first thing in main(), and call `wait()` before
/// the first window is made.
class FontConfigurationLoader {
public:
    FontConfigurationLoader();
    ~FontConfigurationLoader();
    FontConfigurationLoader(const FontConfigurationLoader&) = delete;
    FontConfigurationLoader& operator=(const FontConfigurationLoader&) = delete;

    void wait();

private:
    std::thread m_thread;
};

/*
 * Creates a list's tool button with a ribbon command's icon and appends it to the layout; without
 * a caption, the tooltip serves as the accessible name.
 */
#include "shell/tool_button.h"

#include "shared/icon_button.h"
#include "shell/main_frame.h"

#include <QBoxLayout>

CIconButton* addToolButton(QBoxLayout& tools, QWidget& parent, const char* name, Command icon,
                           const QString& caption, const QString& tip)
{
    auto* button = new CIconButton(CMainFrame::GetCommandIcon(icon), caption, &parent);
    button->setObjectName(name);
    button->setToolTip(tip);
    button->setAccessibleName(caption.isEmpty() ? tip : caption);
    tools.addWidget(button);
    return button;
}

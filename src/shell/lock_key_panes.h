#pragma once

#include <QWidget>

/// "CAP", "NUM" and "SCRL" in the status bar, each dimmed while its key is off.
class LockKeyPanes : public QWidget {
public:
    LockKeyPanes();
};

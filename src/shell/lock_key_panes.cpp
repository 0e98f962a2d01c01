/*
 * Shows the lock keys' state by polling: one timer, owned by the widget, fires every 300 ms, and
 * each label then enables or dims itself by what isLockKeyOn answers.
 */
#include "shell/lock_key_panes.h"

#include "platform/keyboard.h"

#include <QBoxLayout>
#include <QLabel>
#include <QTimer>

namespace {

/// The keys are also pressed in other programs, of which no event tells.
constexpr std::chrono::milliseconds kPollInterval(300);
constexpr int kGap = 10;
constexpr std::pair<LockKey, const char*> kPanes[] = {
    {LockKey::Caps, "CAP"}, {LockKey::Num, "NUM"}, {LockKey::Scroll, "SCRL"}};

} // namespace

LockKeyPanes::LockKeyPanes()
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(kGap, 0, kGap, 0);
    row->setSpacing(kGap);
    auto* timer = new QTimer(this);
    for (const auto& [key, caption] : kPanes) {
        auto* pane = new QLabel(caption);
        // Dimmed until the first tick, so a key that is already on lights up about 300 ms late.
        pane->setEnabled(false);
        connect(timer, &QTimer::timeout, pane, [pane, key = key] { pane->setEnabled(isLockKeyOn(key)); });
        row->addWidget(pane);
    }
    timer->start(kPollInterval);
}

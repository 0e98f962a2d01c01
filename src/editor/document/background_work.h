#pragma once

#include <QString>

#include <functional>
#include <memory>

namespace editor {

class WaitIndicator;

/// A wait of one or more parts under one wait window. While a part runs the windows keep painting and take no
/// input; after about a second from the first part a window with `waiting` shows that the program is busy,
/// with a bar that runs, or that shows the share done of a part that counts it. GUI thread.
class LongWork {
public:
    explicit LongWork(const QString& waiting);
    ~LongWork();
    Q_DISABLE_COPY_MOVE(LongWork)

    /// Runs `work` on a thread of its own and returns once it has ended, rethrowing what it threw. `work`
    /// touches no widget and shows no message.
    void onThread(const std::function<void()>& work);
    /// The same for a work that tells the share of the part done, from 0 to 1 and from its own thread: the
    /// bar shows it.
    void onThread(const std::function<void(const std::function<void(double)>& share)>& work);
    /// Calls `step` on this thread until it gives 1, the share of the part done (0 to 1), turning the event
    /// loop between the calls. A step should take some tens of milliseconds.
    void inSteps(const std::function<double()>& step);

private:
    std::unique_ptr<WaitIndicator> m_indicator;
};

/// A wait of one part that runs on a thread of its own, as `LongWork::onThread`. GUI thread.
void runInBackground(const QString& waiting, const std::function<void()>& work);

} // namespace editor

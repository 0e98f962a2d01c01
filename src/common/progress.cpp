/*
 * Keeps one record of progress for the whole process behind a mutex. Each function locks for a
 * single step, so values fetched by separate calls may belong to different moments.
 */
#include "common/progress.h"

#include <mutex>

namespace {

struct ProgressState {
    std::mutex lock;
    int percent = 0;
    bool aborted = false;
    QString text;
} state;

} // namespace

void ResetProgress()
{
    const std::scoped_lock held(state.lock);
    state.percent = 0;
    state.aborted = false;
}

void SetProgressPercent(int percent)
{
    const std::scoped_lock held(state.lock);
    state.percent = percent;
}

void AddProgressPercent(int percent)
{
    // Reading and adding happen under one lock, so that additions from several threads are not
    // lost.
    const std::scoped_lock held(state.lock);
    state.percent += percent;
}

void FinishProgress()
{
    SetProgressPercent(kProgressFinished);
}

int GetProgressPercent()
{
    const std::scoped_lock held(state.lock);
    return state.percent;
}

void SetProgressAborted(bool aborted)
{
    const std::scoped_lock held(state.lock);
    state.aborted = aborted;
}

bool IsProgressAborted()
{
    const std::scoped_lock held(state.lock);
    return state.aborted;
}

void SetProgressText(const QString& text)
{
    const std::scoped_lock held(state.lock);
    state.text = text;
}

QString GetProgressText()
{
    // The copy that is returned is made before the lock is released.
    const std::scoped_lock held(state.lock);
    return state.text;
}

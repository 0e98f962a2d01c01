#pragma once

#include <QString>

// The state that the one running long operation shares with its dialog. Every function may be called from
// any thread. The worker sets the aborted flag at its start, clears it on success and always finishes.

/// At this percentage or above the operation has ended, well or not.
inline constexpr int kProgressFinished = 100;
/// Set by the dialog once it has taken note of the end.
inline constexpr int kProgressNoted = -1;

/// Percentage 0 and not aborted; the text stays.
void ResetProgress();
void SetProgressPercent(int percent);
void AddProgressPercent(int percent);
void FinishProgress();
int GetProgressPercent();

void SetProgressAborted(bool aborted);
bool IsProgressAborted();

void SetProgressText(const QString& text);
QString GetProgressText();

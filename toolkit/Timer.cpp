/*
 * Runs a desktop timer for as long as FRunning holds it; dropping that object is what stops it.
 */
#include "toolkit/Timer.h"

#include "toolkit/Desktop.h"
#include "toolkit/Exception.h"

void TTimer::SetEnabled(bool enabled) {
  if (enabled == Enabled()) return;
  if (!enabled) return FRunning.reset();
  FRunning =
      Desktop::StartTimer(FDescription.Interval, [this] { Fire(FDescription.OnTimer, this); });
  if (!FRunning) throw Exception("Not enough timers available");
}

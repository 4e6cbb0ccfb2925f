// A desktop without windows: the tests give the controls their input directly.

#include <algorithm>

#include "tests/standin/Machine.h"
#include "toolkit/Application.h"
#include "toolkit/Thread.h"

using namespace standin;

namespace {

// The timer runs for as long as this object lives, so destroying what StartTimer returned stops
// it.
class TRunningTimer : public TObject {
 public:
  TRunningTimer(unsigned interval, std::function<void()> tick) {
    Machine().Timers[FId] = {Now() + interval, interval, std::move(tick)};
  }

  ~TRunningTimer() override { Machine().Timers.erase(FId); }

 private:
  // Ids are not reused, so a destructor cannot erase the entry of a later timer.
  static inline int LastId = 0;
  const int FId = ++LastId;
};

}  // namespace

void TMachine::RunFor(std::uint32_t milliseconds) {
  const std::uint64_t end = Now() + milliseconds;
  for (;;) {
    CheckSynchronize();
    // One due timer is fired per pass and the search then starts afresh, because a tick may add or
    // remove timers.
    const auto due =
        std::ranges::find_if(Timers, [](const auto& timer) { return timer.second.Due <= Now(); });
    if (due != Timers.end()) {
      TTimerState& timer = due->second;
      // Set before the tick runs: a tick that shows a message box can re-enter RunFor, which would
      // otherwise find this timer still due.
      timer.Due = Now() + timer.Interval;
      Application.Guard([&] { Fire(timer.Tick); });
    } else if (Now() < end) {
      Application.Idle();
      Sleep(1);
    } else {
      return;
    }
  }
}

namespace Desktop {

void Initialize() {}

std::string ExecutablePath() { return Machine().ExecutablePath; }

char UserDecimalSeparator() { return Machine().DecimalSeparator; }

std::unique_ptr<TObject> CreateWindows(TForm&) { return nullptr; }

std::unique_ptr<TObject> StartTimer(unsigned interval, std::function<void()> tick) {
  if (!Machine().Enter("StartTimer")) return nullptr;
  return std::make_unique<TRunningTimer>(interval, std::move(tick));
}

void RunMessageLoop() { Fire(Machine().MessageLoop); }

void WakeMainThread() {}

void ShowMessageBox(TMessageKind kind, const std::string& title, const std::string& text) {
  Machine().MessageBoxes.push_back(kind == TMessageKind::Error ? "[error] " + text : text);
  Machine().MessageTitle = title;
  // Lets time pass while the box is open, so timers go on firing underneath it.
  if (Machine().MessageReadingTime > 0) Machine().RunFor(Machine().MessageReadingTime);
}

}  // namespace Desktop

// Virtual time for the host tests. Threads take turns: one runs until it waits, and the clock moves
// only when none can go on. So a three-second time-out costs nothing, a test can assert on pauses
// exactly, and the load on the machine cannot change an outcome.
//
// ThreadSanitizer is not told about the turn-taking. It sees only the program's own locks, atomics
// and events, and so still reports the races that real threads could have.
#pragma once

#include <cstdint>
#include <functional>

namespace standin {

constexpr std::uint32_t Forever = 0xFFFFFFFF;

// Marks a stretch of stand-in code, whose state needs no lock: only one thread is ever in it.
class TSystemCall {
 public:
  TSystemCall();
  ~TSystemCall();
};

std::uint64_t Now();

// Gives up the turn. Returns false when the time ran out before `ready` held.
bool WaitUntil(const std::function<bool()>& ready, std::uint32_t milliseconds);

// Schedules something that happens outside the program, such as a reply arriving.
void After(std::uint32_t milliseconds, std::function<void()> event);
void CancelScheduledEvents();

// A new thread calls this first, while the thread that started it is waiting for it.
void JoinScheduler(std::function<void()> atExit);

}  // namespace standin

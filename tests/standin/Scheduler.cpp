/*
 * Runs the program's threads one at a time on a clock that exists only here. A thread that waits
 * registers itself in WaitUntil and calls PassTurn, which fires due events, wakes the first waiter
 * that is ready or out of time, or else moves the clock to the next moment that matters. A new
 * thread enters through JoinScheduler and takes its first turn at its first system call. Mutex
 * guards the hand-over itself.
 */
#include "tests/standin/Scheduler.h"

#include <pthread.h>

#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>
#include <utility>

// Present only under ThreadSanitizer.
extern "C" {
using TAnnotation = void(const char* file, int line);
[[gnu::weak]] TAnnotation AnnotateIgnoreWritesBegin, AnnotateIgnoreWritesEnd;
[[gnu::weak]] TAnnotation AnnotateIgnoreSyncBegin, AnnotateIgnoreSyncEnd;
}

namespace standin {
namespace {

void Annotate(TAnnotation* annotation) {
  if (annotation) annotation(__FILE__, __LINE__);
}

struct TWaiter {
  const std::function<bool()>& Ready;
  std::uint64_t Deadline;
  bool HasTurn = false;
};

constexpr std::uint64_t Never = UINT64_MAX;

std::mutex Mutex;
std::condition_variable TurnPassed;
std::uint64_t Clock = 0;
int Running = 1;
int LastThreadNumber = 0;
std::map<int, TWaiter*> Waiters;  // the oldest thread goes first
std::multimap<std::uint64_t, std::function<void()>> Events;

thread_local int ThreadNumber = 0;
thread_local bool Newborn = false;  // running beside its parent, not yet having had a turn
thread_local bool InScheduler = false;

// Holds Mutex, unseen by ThreadSanitizer.
class TSchedulerLock {
 public:
  TSchedulerLock() {
    Annotate(AnnotateIgnoreWritesBegin);
    Annotate(AnnotateIgnoreSyncBegin);
    // This must be set before the lock is taken: it sends the wrapped mutex call to the real one
    // instead of back into WaitUntil.
    InScheduler = true;
    Lock.lock();
  }

  ~TSchedulerLock() {
    Lock.unlock();
    InScheduler = false;
    Annotate(AnnotateIgnoreSyncEnd);
    Annotate(AnnotateIgnoreWritesEnd);
  }

  std::unique_lock<std::mutex> Lock{Mutex, std::defer_lock};
};

void PassTurn() {
  // While a newborn runs beside its parent the count is 2, and the first of them to wait leaves
  // the turn with the other.
  if (--Running > 0) return;
  for (;;) {
    while (!Events.empty() && Events.begin()->first <= Clock) {
      // The event leaves the queue before it runs, so it may schedule others; one due at once
      // still fires in this loop.
      Events.extract(Events.begin()).mapped()();
    }
    std::uint64_t next = Events.empty() ? Never : Events.begin()->first;
    for (auto [number, waiter] : Waiters) {
      if (waiter->Deadline <= Clock || waiter->Ready()) {
        waiter->HasTurn = true;
        Waiters.erase(number);
        Running = 1;
        // A thread that gets its own turn back needs no wake-up, as it tests HasTurn before it
        // sleeps.
        if (number != ThreadNumber) TurnPassed.notify_all();
        return;
      }
      next = std::min(next, waiter->Deadline);
    }
    if (next == Never) {
      std::fputs("Deadlock: every thread waits for something that cannot happen\n", stderr);
      std::abort();
    }
    // Nothing can happen sooner, so the clock jumps: at 100, with an event due at 150 and a
    // deadline at 130, it becomes 130.
    Clock = next;
  }
}

struct TThreadExit {
  ~TThreadExit() {
    // This lets a thread that made no system call take its turn before the action runs.
    const TSystemCall call;
    const auto action = std::move(Action);
    action();
    const TSchedulerLock lock;
    PassTurn();
  }

  std::function<void()> Action;
};

}  // namespace

TSystemCall::TSystemCall() {
  // The flag is cleared first because WaitUntil builds a TSystemCall too and would otherwise
  // recurse.
  if (std::exchange(Newborn, false)) WaitUntil([] { return true; }, Forever);
  Annotate(AnnotateIgnoreWritesBegin);  // and reads
}

TSystemCall::~TSystemCall() { Annotate(AnnotateIgnoreWritesEnd); }

std::uint64_t Now() {
  const TSystemCall call;
  return Clock;
}

bool WaitUntil(const std::function<bool()>& ready, std::uint32_t milliseconds) {
  {
    TSchedulerLock lock;
    TWaiter waiter{ready, milliseconds == Forever ? Never : Clock + milliseconds};
    Waiters[ThreadNumber] = &waiter;
    PassTurn();
    TurnPassed.wait(lock.Lock, [&] { return waiter.HasTurn; });
  }
  const TSystemCall call;
  // The condition is tested again, so one that comes true exactly at the deadline counts as met.
  return ready();
}

void After(std::uint32_t milliseconds, std::function<void()> event) {
  // There is no lock here: events call this from inside PassTurn, where Mutex is already held.
  // Other callers must have the turn.
  Events.emplace(Clock + milliseconds, std::move(event));
}

void CancelScheduledEvents() { Events.clear(); }

void JoinScheduler(std::function<void()> atExit) {
  thread_local TThreadExit exit;
  exit.Action = std::move(atExit);
  const TSchedulerLock lock;
  ThreadNumber = ++LastThreadNumber;
  Newborn = true;
  ++Running;
}

}  // namespace standin

// The linker sends every std::mutex here. A thread that finds one taken must give up its turn, or
// the holder would never get one.
extern "C" int __real_pthread_mutex_lock(pthread_mutex_t* mutex);

extern "C" int __wrap_pthread_mutex_lock(pthread_mutex_t* mutex) {
  if (standin::InScheduler) return __real_pthread_mutex_lock(mutex);
  while (pthread_mutex_trylock(mutex) != 0) standin::WaitUntil([] { return false; }, 1);
  return 0;
}

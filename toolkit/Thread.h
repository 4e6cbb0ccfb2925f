#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <thread>

#include "toolkit/Component.h"
#include "toolkit/Handle.h"

// A lock that the thread holding it may take again.
using TCriticalSection = std::recursive_mutex;

enum TThreadPriority { tpHighest = THREAD_PRIORITY_HIGHEST };

// A thread that is created suspended and runs Execute from its first Resume. An exception that
// leaves Execute ends the thread and is shown nowhere.
//
// The destructor of a derived class must call Stop: by the time the destructor of this one runs,
// the fields that Execute works on are gone.
class TThread : public TObject {
 public:
  TThread();
  ~TThread() override { Stop(); }

  void SetPriority(TThreadPriority priority);

  // Never lost: a Resume that comes before the thread's Suspend makes that Suspend return at once.
  void Resume();
  // Asks the thread to end, and cuts its Suspend or Pause short.
  void Terminate();
  bool Terminated() const { return FTerminated; }
  // Makes the synchronous read or write that the thread is blocked in, if any, fail.
  void CancelBlockedIo();

  // Whether the thread ended within the limit. The main thread runs synchronised calls meanwhile.
  // `nudge` is called over and over for as long as the thread lingers.
  bool WaitFor(DWORD milliseconds = INFINITE, const std::function<void()>& nudge = {});
  // Terminate, then WaitFor.
  bool Stop(DWORD milliseconds = INFINITE, const std::function<void()>& nudge = {});

  // Runs `method` on the main thread and waits for it. What it raises is raised again here.
  void Synchronize(const std::function<void()>& method);

 protected:
  virtual void Execute() = 0;

  // For the thread itself.
  void Suspend();
  void Pause(DWORD milliseconds);

 private:
  void Run();

  std::atomic<bool> FResumed = false;  // ever
  std::atomic<bool> FTerminated = false;
  THandle FTerminateEvent = NewManualResetEvent();
  THandle FResumeEvent = NewAutoResetEvent();
  THandle FCallDoneEvent = NewAutoResetEvent();
  THandle FHandle;
  std::thread FThread;
};

// Runs the calls that threads have queued through Synchronize. Does nothing off the main thread.
void CheckSynchronize();

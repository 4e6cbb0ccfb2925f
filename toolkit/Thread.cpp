/*
 * Starts, suspends and ends worker threads, and lets them run calls on the main thread. A worker
 * queues a pointer to a call on its own stack, wakes the main thread and blocks; CheckSynchronize
 * runs the call and signals the worker's event. WaitFor empties that queue while it waits, since a
 * main thread that merely blocked would deadlock with a worker inside Synchronize.
 */
#include "toolkit/Thread.h"

#include <deque>
#include <future>
#include <system_error>

#include "toolkit/Desktop.h"
#include "toolkit/Exception.h"

namespace {

// How long a waiting thread goes without looking up from its wait.
constexpr DWORD WaitSlice = 1;

// Lives on the stack of the thread that waits for Done.
struct TQueuedCall {
  const std::function<void()>& Method;
  HANDLE Done;
  std::exception_ptr Raised;
};

const std::thread::id MainThread = std::this_thread::get_id();
std::mutex QueueLock;
std::deque<TQueuedCall*> Queue;

bool OnMainThread() { return std::this_thread::get_id() == MainThread; }

TQueuedCall* TakeQueuedCall() {
  // The lock covers just the removal, so other threads can queue calls while this one runs.
  const std::scoped_lock lock(QueueLock);
  if (Queue.empty()) return nullptr;
  TQueuedCall* const call = Queue.front();
  Queue.pop_front();
  return call;
}

[[noreturn]] void RaiseCreationError(std::error_code error) {
  throw Exception("Thread creation error: " + error.message());
}

std::error_code LastError() { return {static_cast<int>(GetLastError()), std::system_category()}; }

}  // namespace

TThread::TThread() {
  if (!FTerminateEvent || !FResumeEvent || !FCallDoneEvent) RaiseCreationError(LastError());

  // A std::thread, unlike one from CreateThread, starts with the x87 unit at full precision. It has
  // no Windows handle to offer, so it opens one on itself.
  std::promise<std::error_code> started;
  std::future<std::error_code> outcome = started.get_future();
  try {
    FThread = std::thread([this, started = std::move(started)]() mutable {
      FHandle.reset(OpenThread(SYNCHRONIZE | THREAD_SET_INFORMATION | THREAD_TERMINATE, FALSE,
                               GetCurrentThreadId()));
      if (!FHandle) return started.set_value(LastError());
      started.set_value({});
      Run();
    });
  } catch (const std::system_error& error) {
    RaiseCreationError(error.code());
  }
  // Waits until the new thread has tried to open its handle, so that the other methods find
  // FHandle set.
  const std::error_code error = outcome.get();
  if (!FHandle) {
    // Destroying a std::thread that is still joinable would end the program.
    FThread.join();
    RaiseCreationError(error);
  }
}

void TThread::Run() {
  Suspend();
  // Terminate wakes the thread too; one that was never resumed must not reach Execute.
  if (!FResumed) return;
  try {
    Execute();
  } catch (...) {
    // Nobody is there to take it; the thread just ends.
  }
}

void TThread::SetPriority(TThreadPriority priority) { SetThreadPriority(FHandle.get(), priority); }

void TThread::Resume() {
  FResumed = true;
  SetEvent(FResumeEvent.get());
}

void TThread::Terminate() {
  // The flag goes first, so that a thread woken by either event already sees it.
  FTerminated = true;
  SetEvent(FTerminateEvent.get());
  SetEvent(FResumeEvent.get());
}

void TThread::CancelBlockedIo() { CancelSynchronousIo(FHandle.get()); }

void TThread::Suspend() {
  if (!Terminated()) WaitForSingleObject(FResumeEvent.get(), INFINITE);
}

void TThread::Pause(DWORD milliseconds) {
  WaitForSingleObject(FTerminateEvent.get(), milliseconds);
}

bool TThread::WaitFor(DWORD milliseconds, const std::function<void()>& nudge) {
  const ULONGLONG start = GetTickCount64();
  // False once joined, so a second Stop, such as the base destructor's, returns at once.
  while (FThread.joinable()) {
    CheckSynchronize();
    if (WaitForSingleObject(FHandle.get(), WaitSlice) == WAIT_OBJECT_0) {
      FThread.join();
    } else if (milliseconds != INFINITE && GetTickCount64() - start >= milliseconds) {
      return false;
    } else {
      Fire(nudge);
    }
  }
  return true;
}

bool TThread::Stop(DWORD milliseconds, const std::function<void()>& nudge) {
  Terminate();
  return WaitFor(milliseconds, nudge);
}

void TThread::Synchronize(const std::function<void()>& method) {
  // Queued from here, the call would wait for the very thread that has to run it.
  if (OnMainThread()) return method();
  TQueuedCall call{method, FCallDoneEvent.get()};
  {
    const std::scoped_lock lock(QueueLock);
    Queue.push_back(&call);
  }
  Desktop::WakeMainThread();
  WaitForSingleObject(call.Done, INFINITE);
  if (call.Raised) std::rethrow_exception(call.Raised);
}

void CheckSynchronize() {
  if (!OnMainThread()) return;
  while (TQueuedCall* const call = TakeQueuedCall()) {
    try {
      call->Method();
    } catch (...) {
      // An exception that escaped here would leave the worker waiting for Done.
      call->Raised = std::current_exception();
    }
    // The worker may now return and take the call with it, so nothing may touch it afterwards.
    SetEvent(call->Done);
  }
}

#include "comm/CommEventThread.h"

namespace {

// On an unplugged adapter, or a port without modem lines, every wait fails at once.
constexpr DWORD PauseAfterFailedWait = 100;

}  // namespace

TCommEventThread::TCommEventThread(HANDLE CommHandle, DWORD SuspendTime,
                                   TCommEventTypes MonitorEvents)
    : FCommHandle(CommHandle), FSuspendTime(SuspendTime) {
  SetCommMask(FCommHandle, EventMaskOf(MonitorEvents));
}

TCommEventThread::~TCommEventThread() {
  // The owner has cleared the mask, but a failing driver may refuse that, and a wait may have begun
  // since. Some drivers accept a wait on an empty mask, and end it only when the mask is set again.
  Stop(INFINITE, [this] {
    SetCommMask(FCommHandle, 0);
    CancelIoEx(FCommHandle, &FWaitOverlapped);
  });
}

void TCommEventThread::Execute() {
  {
    const THandle completion = NewManualResetEvent();
    FWaitOverlapped.hEvent = completion.get();
    while (!Terminated()) {
      if (AwaitEvent()) {
        Synchronize([this] { DispatchSignal(); });
        ResetEvent(completion.get());
      } else {
        Pause(PauseAfterFailedWait);
      }
    }
  }
  PurgeComm(FCommHandle, PurgeInput | PurgeOutput);
}

// Whether a wait ended with a mask. No wait is pending on return.
bool TCommEventThread::AwaitEvent() {
  FEventMask = 0;
  if (WaitCommEvent(FCommHandle, &FEventMask, &FWaitOverlapped)) return true;
  if (GetLastError() != ERROR_IO_PENDING) return false;
  const bool ended = WaitForSingleObject(FWaitOverlapped.hEvent, INFINITE) == WAIT_OBJECT_0;
  if (!ended) CancelIoEx(FCommHandle, &FWaitOverlapped);
  DWORD unused = 0;
  return GetOverlappedResult(FCommHandle, &FWaitOverlapped, &unused, TRUE) && ended;
}

void TCommEventThread::DispatchSignal() { Fire(FOnSignal, this, FEventMask); }

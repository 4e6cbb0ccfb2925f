#pragma once

#include "comm/CommTypes.h"
#include "toolkit/Thread.h"

// Waits for the line events of an open port and hands each mask to the main thread, one at a time.
class TCommEventThread final : public TThread {
 public:
  // Narrows the port's event mask to MonitorEvents. The port must stay open while the thread lives.
  TCommEventThread(HANDLE CommHandle, DWORD SuspendTime, TCommEventTypes MonitorEvents);
  ~TCommEventThread() override;

  // Main thread only.
  TCommSignalEvent FOnSignal;

 private:
  void Execute() override;
  bool AwaitEvent();
  void DispatchSignal();

  const HANDLE FCommHandle;
  DWORD FEventMask = 0;  // written by the wait, read while the thread is held in Synchronize
  [[maybe_unused]] const DWORD FSuspendTime;
  OVERLAPPED FWaitOverlapped{};
};

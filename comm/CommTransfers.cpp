// Moving bytes through the port.

#include <utility>

#include "comm/Comm.h"

// Only a TimeoutMode of exactly 1 limits the wait; with any other value the call polls until the
// driver has finished the write.
int TThreadComm::WriteEx(const char* Buffer, DWORD Count, int TimeoutMode) {
  return Transfer([&] { return WriteLocked(Buffer, Count, TimeoutMode == 1); });
}

int TThreadComm::Read(char* Buffer, DWORD Count) {
  return Transfer([&] { return ReadLocked(Buffer, Count); });
}

// If the port closes while this waits for the lock, the operation's calls fail and it gives 0.
int TThreadComm::Transfer(const std::function<DWORD()>& operation) {
  // Tested before the lock is taken, so that a call on a closed port returns at once instead of
  // waiting for another thread's transfer.
  if (!Enabled()) return -1;
  const std::scoped_lock lock(FCriticalSection);
  try {
    return static_cast<int>(operation());
  } catch (...) {
    return 0;
  }
}

DWORD TThreadComm::WriteLocked(const char* buffer, DWORD count, bool timed) {
  // Must come first: a write still pending uses both FWriteOverlapped and the bytes in
  // FWriteBuffer, which the next lines overwrite.
  EndAbandonedWrite();
  FWriteBuffer.assign(buffer, count);
  DWORD written = 0;
  if (WriteFile(FPortHandle, FWriteBuffer.data(), count, &written, &FWriteOverlapped)) {
    return written;
  }
  if (GetLastError() == ERROR_IO_PENDING) return PollWrite(timed);
  TakeStatus();
  return 0;
}

DWORD TThreadComm::PollWrite(bool timed) {
  for (std::int64_t pendingPolls = 0;;) {
    DWORD written = 0;
    if (GetOverlappedResult(FPortHandle, &FWriteOverlapped, &written, FALSE)) return written;
    const bool pending = GetLastError() == ERROR_IO_INCOMPLETE;
    if (pending) ++pendingPolls;
    // Only polls that find the write pending count. With a WriteTimeout of 1000 the call gives up
    // at the 1000th, after 999 sleeps of at least about 1 ms; with 0 or less it gives up at the
    // first poll that does not find the write done.
    if (timed && pendingPolls >= FProperties.WriteTimeout) {
      FWriteAbandoned = pending;
      return pending ? 0 : written;
    }
    if (!pending) {
      TakeStatus();
      return written;
    }
    if (timed) Sleep(1);
  }
}

void TThreadComm::EndAbandonedWrite() {
  if (!std::exchange(FWriteAbandoned, false)) return;
  CancelIoEx(FPortHandle, &FWriteOverlapped);
  DWORD unused = 0;
  // CancelIoEx only asks for the end. This waits for it, and until then the driver may still use
  // the buffer and the OVERLAPPED.
  GetOverlappedResult(FPortHandle, &FWriteOverlapped, &unused, TRUE);
}

DWORD TThreadComm::ReadLocked(char* buffer, DWORD count) {
  TakeStatus();
  if (count == 0) {
    TakeStatus();
    return 0;
  }
  DWORD read = 0;
  if (ReadFile(FPortHandle, buffer, count, &read, &FReadOverlapped)) return read;
  if (GetLastError() != ERROR_IO_PENDING) return 0;
  // Blocks, with the lock held, until the read ends. The port's read time-out ends it with the
  // bytes that have come so far, so fewer than count, or 0, is a normal result.
  while (!GetOverlappedResult(FPortHandle, &FReadOverlapped, &read, TRUE)) {
    if (GetLastError() == ERROR_IO_INCOMPLETE) continue;
    TakeStatus();
    break;
  }
  return read;
}

int TThreadComm::InQueCount() {
  return Enabled() ? static_cast<int>(TakeStatus().Queues.cbInQue) : -1;
}

int TThreadComm::OutQueCount() {
  return Enabled() ? static_cast<int>(TakeStatus().Queues.cbOutQue) : -1;
}

void TThreadComm::PurgeIn() {
  // Takes no lock, and so can abort a read for which another thread is holding it.
  if (Enabled()) PurgeComm(FPortHandle, PurgeInput);
}

void TThreadComm::PurgeOut() {
  if (Enabled()) PurgeComm(FPortHandle, PurgeOutput);
}

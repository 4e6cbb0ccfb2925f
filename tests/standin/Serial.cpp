// The serial driver, with its overlapped operations.

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "tests/standin/Machine.h"

using namespace standin;

namespace {

// Runs `operation` on the port unless the call is to fail.
BOOL OnPort(const char* function, const std::string& arguments, HANDLE handle,
            const std::function<void(TPort&)>& operation = {}) {
  const TSystemCall call;
  // The hook in Enter may close the handle or unplug the port, so both are checked only after it.
  if (!Machine().Enter(function, arguments) || !Machine().Find(handle)) return FALSE;
  auto& port = dynamic_cast<TPort&>(*Machine().Find(handle)->Device);
  if (port.Unplugged) return Refuse(NotConnected);
  Fire(operation, port);
  return TRUE;
}

// A record keeps its operation's error in Internal and its byte count in InternalHigh.
void Begin(TPort::TPending& pending, OVERLAPPED* record, void* buffer, DWORD count = 0) {
  EXPECT_NE(record->Internal, ERROR_IO_INCOMPLETE) << "record used again while pending";
  record->Internal = ERROR_IO_INCOMPLETE;
  // Without the reset, an event left signalled by the record's previous operation would end the
  // next wait at once.
  ResetEvent(record->hEvent);
  pending = {record, buffer, count};
}

// The error for an unfinished operation depends on the caller: starting one reports
// ERROR_IO_PENDING, asking about it later ERROR_IO_INCOMPLETE. The byte count is left untouched in
// that case, and `transferred` may be null.
BOOL Outcome(const OVERLAPPED& record, DWORD* transferred, DWORD whilePending) {
  if (record.Internal == ERROR_IO_INCOMPLETE) return Refuse(whilePending);
  if (transferred) *transferred = static_cast<DWORD>(record.InternalHigh);
  return record.Internal == ERROR_SUCCESS ? TRUE : Refuse(static_cast<DWORD>(record.Internal));
}

void FinishRead(TPort& port) {
  // Both arriving bytes and the time-out come here, so the read may have ended already. The test
  // must precede Take, which would otherwise remove bytes that nobody asked for. A time-out with
  // nothing queued is a success with a count of 0.
  if (port.Read.Record) port.Read.End(ERROR_SUCCESS, port.Take(port.Read.Buffer, port.Read.Count));
}

void FinishWait(TPort& port) {
  if (!port.Wait.Record) return;
  *static_cast<DWORD*>(port.Wait.Buffer) = std::exchange(port.RaisedEvents, 0);
  port.Wait.End(ERROR_SUCCESS);
}

}  // namespace

namespace standin {

void TPort::TPending::End(DWORD error, DWORD transferred) {
  const TSystemCall call;
  if (!Record) return;
  Record->Internal = error;
  Record->InternalHigh = transferred;
  // The outcome is stored before the event is signalled, so whoever wakes finds it complete.
  // Clearing Record makes a second End do nothing.
  SetEvent(std::exchange(Record, nullptr)->hEvent);
}

// A line has no messages, only bytes.
void TPort::Say(const std::string& bytes) {
  const TSystemCall call;
  // All unread bytes are joined in the front entry, which InQueue relies on: "ab" and then "cd"
  // can be read as "abcd".
  if (Messages.empty()) Messages.emplace_back();
  Messages.front() += bytes;
  // A pending read takes the bytes before the event is raised, so the queue may be empty again
  // when EV_RXCHAR is seen.
  FinishRead(*this);
  Raise(EV_RXCHAR);
}

void TPort::Unplug() {
  // The flag goes up first: operations under way end with Aborted, while new calls get
  // NotConnected.
  TDevice::Unplug();
  for (TPending* const pending : {&Wait, &Read, &Write}) pending->End(Aborted);
}

void TPort::Raise(DWORD events) {
  const TSystemCall call;
  // Events outside the mask are lost. Raise(0) adds none, but ends a wait if earlier events are
  // still unreported.
  RaisedEvents |= events & Mask;
  if (RaisedEvents) FinishWait(*this);
}

void TPort::FinishWrite() {
  const TSystemCall call;
  // A write must have begun, since Accept gets its buffer in any case. If the device drops the
  // last byte, a write of 3 still succeeds, with a count of 2.
  Write.End(ERROR_SUCCESS, Accept({static_cast<const char*>(Write.Buffer), Write.Count}));
}

DWORD TPort::InQueue() const {
  return Messages.empty() ? 0 : static_cast<DWORD>(Messages.front().size());
}

BOOL ReadPort(TPort& port, void* buffer, DWORD count, DWORD* read, OVERLAPPED* record) {
  if (port.Unplugged) return Refuse(NotConnected);
  Begin(port.Read, record, buffer, count);
  // Any waiting bytes end the read at once, even fewer than asked for: 3 queued and 10 wanted
  // gives 3. With none, the read stays pending until bytes arrive or the time-out fires.
  if (port.InQueue() > 0) {
    FinishRead(port);
  } else {
    After(port.Timeouts.ReadTotalTimeoutConstant, [&port] { FinishRead(port); });
  }
  return Outcome(*record, read, ERROR_IO_PENDING);
}

BOOL WritePort(TPort& port, std::string_view bytes, DWORD* written, OVERLAPPED* record) {
  if (port.Unplugged) return Refuse(NotConnected);
  // Only the address is kept, so the caller's bytes must live until the write ends. They are not
  // modified.
  Begin(port.Write, record, const_cast<char*>(bytes.data()), static_cast<DWORD>(bytes.size()));
  // With PendingPolls 2, two polls through GetOverlappedResult find the write pending and the
  // third completes it; with 0 it completes right here.
  port.PollsLeft = port.PendingPolls;
  if (port.PollsLeft == 0) port.FinishWrite();
  return Outcome(*record, written, ERROR_IO_PENDING);
}

}  // namespace standin

BOOL GetOverlappedResult(HANDLE file, OVERLAPPED* record, DWORD* transferred, BOOL wait) {
  const TSystemCall call;
  Machine().Enter("GetOverlappedResult");
  if (!Machine().Find(file)) return FALSE;
  auto& port = dynamic_cast<TPort&>(*Machine().Find(file)->Device);
  if (wait) {
    WaitUntil([record] { return record->Internal != ERROR_IO_INCOMPLETE; }, Forever);
  } else if (port.Write.Record == record && port.PollsLeft-- == 0) {
    port.FinishWrite();
  }
  return Outcome(*record, transferred, ERROR_IO_INCOMPLETE);
}

BOOL CancelIoEx(HANDLE file, OVERLAPPED* record) {
  return OnPort("CancelIoEx", "", file, [record](TPort& port) {
    for (TPort::TPending* const pending : {&port.Wait, &port.Read, &port.Write}) {
      // Such a wait outlives cancelling; SetCommMask is what ends it.
      if (pending == &port.Wait && port.WaitsOnEmptyMask && port.Mask == 0) continue;
      if (pending->Record == record) pending->End(Aborted);
    }
  });
}

DWORD GetFileType(HANDLE file) {
  // This stays 0, which is FILE_TYPE_UNKNOWN, if the call is refused.
  DWORD type = 0;
  OnPort("GetFileType", "", file, [&](TPort& port) { type = port.FileType; });
  return type;
}

BOOL SetupComm(HANDLE handle, DWORD inputSize, DWORD outputSize) {
  return OnPort("SetupComm", std::to_string(inputSize) + " " + std::to_string(outputSize), handle);
}

BOOL GetCommState(HANDLE handle, DCB* settings) {
  return OnPort("GetCommState", "", handle, [&](TPort& port) { *settings = port.Settings; });
}

BOOL SetCommState(HANDLE handle, DCB* settings) {
  return OnPort("SetCommState", "", handle, [&](TPort& port) { port.Settings = *settings; });
}

BOOL SetCommTimeouts(HANDLE handle, COMMTIMEOUTS* timeouts) {
  return OnPort("SetCommTimeouts", "", handle, [&](TPort& port) { port.Timeouts = *timeouts; });
}

BOOL SetCommMask(HANDLE handle, DWORD mask) {
  return OnPort("SetCommMask", std::to_string(mask), handle, [&](TPort& port) {
    port.Mask = mask;
    // Events gathered under the old mask are dropped before the wait ends, so it succeeds with an
    // empty event mask, as on Windows.
    port.RaisedEvents = 0;
    FinishWait(port);
  });
}

BOOL WaitCommEvent(HANDLE handle, DWORD* mask, OVERLAPPED* record) {
  // OnPort returns TRUE whenever the operation ran, even if the wait is refused or pending, so the
  // real answer is kept apart.
  BOOL result = FALSE;
  OnPort("WaitCommEvent", "", handle, [&](TPort& port) {
    if (port.Mask == 0 && !port.WaitsOnEmptyMask) return SetLastError(InvalidParameter);
    // The address in `mask` is written to only when the wait ends, so it must stay valid until
    // then.
    Begin(port.Wait, record, mask);
    port.Raise(0);
    result = Outcome(*record, nullptr, ERROR_IO_PENDING);
  });
  return result;
}

BOOL ClearCommError(HANDLE handle, DWORD* errors, COMSTAT* status) {
  status->cbInQue = status->cbOutQue = 0xBAD;  // a failed call leaves no promise about these
  return OnPort("ClearCommError", "", handle, [&](TPort& port) {
    *errors = std::exchange(port.Errors, 0);
    *status = port.Status;
    // This follows the copy of Status, which would overwrite the true queue length.
    status->cbInQue = port.InQueue();
  });
}

BOOL PurgeComm(HANDLE handle, DWORD flags) {
  return OnPort("PurgeComm", std::to_string(flags), handle, [&](TPort& port) {
    // The flags combine: PURGE_RXABORT (2) with PURGE_RXCLEAR (8) gives 10, which ends a pending
    // read with Aborted and discards the unread bytes. A wait for events goes on.
    if (flags & PURGE_TXABORT) port.Write.End(Aborted);
    if (flags & PURGE_RXABORT) port.Read.End(Aborted);
    if (flags & PURGE_RXCLEAR) port.Messages.clear();
  });
}

BOOL GetCommModemStatus(HANDLE handle, DWORD* lines) {
  return OnPort("GetCommModemStatus", "", handle, [&](TPort& port) { *lines = port.ModemLines; });
}

BOOL EscapeCommFunction(HANDLE handle, DWORD function) {
  return OnPort("EscapeCommFunction", std::to_string(function), handle);
}

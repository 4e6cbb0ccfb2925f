// Opening and closing the port, its events, and its modem and escape lines.

#include "comm/Comm.h"

#include "toolkit/Exception.h"

namespace {

constexpr const char* PortNotOpen = "Port not open (Error: %d)";
// Stands in the message where Windows has no error code to offer, which then ends in "(Error:
// -1)".
constexpr int NoSystemError = -1;

// By state: false, true.
constexpr DWORD CommDTRCodes[] = {CLRDTR, SETDTR};
constexpr DWORD CommRTSCodes[] = {CLRRTS, SETRTS};
constexpr DWORD CommBREAKCodes[] = {CLRBREAK, SETBREAK};
constexpr DWORD CommXONCodes[] = {SETXOFF, SETXON};

// In the order of GetModemState's Index, which counts from 1: Index 2 picks MS_DSR_ON.
constexpr DWORD ModemLines[] = {MS_CTS_ON, MS_DSR_ON, MS_RING_ON, MS_RLSD_ON};

}  // namespace

// Puts the code in place of the first "%d", so code 5 gives "Port not open (Error: 5)". A message
// without "%d" is thrown unchanged.
void RaiseCommError(const char* message, int code) {
  std::string text = message;
  if (const std::size_t place = text.find("%d"); place != std::string::npos) {
    text.replace(place, 2, std::to_string(code));
  }
  throw Exception(text);
}

TThreadComm::TThreadComm(TComponent* owner, const TDescription& description)
    : TComponent(owner),
      TCommEvents(description.Events),
      FProperties(description.Properties),
      FEventChars(this, description.EventChars) {
  // Each direction has its own event, so the end of a read cannot be taken for the end of a write.
  FWriteOverlapped.hEvent = FWriteEvent.get();
  FReadOverlapped.hEvent = FReadEvent.get();
}

void TThreadComm::Open() {
  const std::scoped_lock lock(FCriticalSection);
  CheckOpen();
  CreateHandle();
  if (!Enabled()) {
    const int error = GetLastError();
    // CreateHandle leaves ERROR_SUCCESS when it has turned down something that is not a character
    // device; that is reported as -1.
    RaiseCommError(PortNotOpen, error == ERROR_SUCCESS ? NoSystemError : error);
  }
  UpdateCommTimeouts();
  UpdateDataControlBlock();
  const bool sized = SetupComm(FPortHandle, FProperties.ReadBufSize, FProperties.WriteBufSize);
  // Saved at once, because starting the thread may change the last error. The exception comes
  // after that start, so the port is then open and still needs Close.
  const int error = GetLastError();
  StartEventThread();
  if (!sized) RaiseCommError("Error initializing Read/Write Buffers (Error: %d)", error);
}

void TThreadComm::Close() {
  if (!Enabled()) return;
  const std::scoped_lock lock(FCriticalSection);
  // The event thread and an abandoned write both use the port handle, so both are ended before it
  // is closed.
  StopEventThread();
  EndAbandonedWrite();
  DestroyHandle();
}

void TThreadComm::CheckOpen() const {
  if (Enabled()) RaiseCommError("Port already assigned (open) (Error: %d)", NoSystemError);
}

void TThreadComm::CreateHandle() {
  FPortHandle =
      CreateFileA(FProperties.DeviceName.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                  OPEN_EXISTING, FILE_FLAG_OVERLAPPED | FILE_ATTRIBUTE_NORMAL, nullptr);
  FPortOpen = FPortHandle != INVALID_HANDLE_VALUE;
  if (!Enabled()) return;
  if (GetFileType(FPortHandle) == FILE_TYPE_CHAR) {
    SetCommMask(FPortHandle, EventMaskOf(AllCommEvents));
  } else {
    DestroyHandle();
    SetLastError(ERROR_SUCCESS);
  }
}

void TThreadComm::DestroyHandle() {
  FPortOpen = false;
  // The field becomes invalid before the old handle is closed, so a closed handle can never be
  // fetched from it.
  CloseHandle(FPortHandle.exchange(INVALID_HANDLE_VALUE));
}

void TThreadComm::StartEventThread() {
  FEventThread = std::make_unique<TCommEventThread>(FPortHandle, FProperties.SuspendTime,
                                                    FProperties.MonitorEvents);
  FEventThread->FOnSignal = std::bind_front(&TThreadComm::HandleCommEvent, this);
  FEventThread->Resume();
}

void TThreadComm::StopEventThread() {
  if (!FEventThread) return;
  FEventThread->FOnSignal = nullptr;  // a dispatch may already be queued
  FEventThread->Terminate();
  SetCommMask(FPortHandle, 0);  // ends a pending wait, though not one that is about to begin
  FEventThread.reset();
}

void TThreadComm::HandleCommEvent(TObject*, DWORD EventMask) {
  // Taken once and shared by the events below, since ClearCommError resets the error flags it
  // reports and a second call would lose them.
  const TStatus status = TakeStatus();
  if (EventMask & EV_BREAK) Fire(OnBreak, this);
  if (EventMask & EV_CTS) Fire(OnCts, this);
  if (EventMask & EV_DSR) Fire(OnDsr, this);
  if (EventMask & EV_ERR) Fire(OnError, this, status.Errors);
  if (EventMask & EV_RING) Fire(OnRing, this);
  if (EventMask & EV_RLSD) Fire(OnRlsd, this);
  // The bytes may have been read since the event was signalled; an empty queue then raises no
  // OnRxChar.
  if (EventMask & EV_RXCHAR && status.Queues.cbInQue > 0) {
    Fire(OnRxChar, this, status.Queues.cbInQue);
  }
  if (EventMask & EV_RXFLAG) Fire(OnRxFlag, this);
  if (EventMask & EV_TXEMPTY) Fire(OnTxEmpty, this);
  Fire(OnComStatEvent, this, EventMask, status.Queues);
}

TThreadComm::TStatus TThreadComm::TakeStatus() {
  TStatus status;
  // On failure the status is all zero, which reads as no errors and empty queues.
  if (!Enabled() || !ClearCommError(FPortHandle, &status.Errors, &status.Queues)) return {};
  return status;
}

bool TThreadComm::GetModemState(int Index) const {
  DWORD lines = 0;
  // Without a reading the answer is true, whatever the Index.
  if (!Enabled() || !GetCommModemStatus(FPortHandle, &lines)) return true;
  return Index >= 1 && Index <= std::ssize(ModemLines) && (lines & ModemLines[Index - 1]);
}

bool TThreadComm::GetComState(int Index) {
  const COMSTAT queues = TakeStatus().Queues;
  switch (Index) {
    case 2: return queues.fDsrHold;
    case 3: return queues.fRlsdHold;
    case 4: return queues.fXoffHold;
    case 5: return queues.fXoffSent;
    // Index 1 comes here, and so does a value outside 2 to 5.
    default: return queues.fCtsHold;
  }
}

void TThreadComm::EscapeComm(int Func) {
  if (!Enabled()) RaiseCommError(PortNotOpen, NoSystemError);
  const std::scoped_lock lock(FCriticalSection);
  if (!EscapeCommFunction(FPortHandle, Func)) {
    RaiseCommError("EscapeCommFunction failure (Error: %d)", GetLastError());
  }
}

void TThreadComm::SetDTRState(bool State) { EscapeComm(CommDTRCodes[State]); }

void TThreadComm::SetRTSState(bool State) { EscapeComm(CommRTSCodes[State]); }

void TThreadComm::SetXONState(bool State) { EscapeComm(CommXONCodes[State]); }

void TThreadComm::SetBREAKState(bool State) {
  EscapeComm(CommBREAKCodes[State]);
  // EscapeComm has released the lock by now and the port may have been closed in between, hence
  // the new test. Both setting and clearing the break discard what is queued in either direction.
  const std::scoped_lock lock(FCriticalSection);
  if (Enabled()) PurgeComm(FPortHandle, PurgeInput | PurgeOutput);
}

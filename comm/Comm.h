// A component that owns one COM port.
#pragma once

#include <atomic>
#include <string>

#include "comm/CommEventThread.h"
#include "comm/CommTypes.h"

class TThreadComm;

// The five special characters of a line. Writing one applies the owner's line settings again.
class TCommEventChars : public TPersistent {
 public:
  explicit TCommEventChars(TThreadComm* owner) : FComm(owner) {}

  char XOnChar() const { return FChars.XOn; }
  char XOffChar() const { return FChars.XOff; }
  char ErrorChar() const { return FChars.Error; }
  char EofChar() const { return FChars.Eof; }
  char EvtChar() const { return FChars.Evt; }

  void SetXOnChar(char value) { SetEventChar(1, value); }
  void SetXOffChar(char value) { SetEventChar(2, value); }
  void SetErrorChar(char value) { SetEventChar(3, value); }
  void SetEofChar(char value) { SetEventChar(4, value); }
  void SetEvtChar(char value) { SetEventChar(5, value); }
  void SetEventChar(int index, char value);

  // Copies the characters without applying them.
  void Assign(TPersistent* Source) override;

 private:
  TThreadComm* FComm;  // may be null
  struct {
    char XOn = 17, XOff = 19, Error = 0, Eof = 0, Evt = 0;
  } FChars;
};

// The properties, Open, Close and the destructor belong to the main thread, and the events fire
// there. Transfers and queries may come from any thread.
class TThreadComm : public TComponent {
 public:
  explicit TThreadComm(TComponent* owner);
  ~TThreadComm() override { Close(); }

  // Port settings, which Open reads. A write while the port is open is dropped.
  const std::string& DeviceName() const { return FDeviceName; }
  WORD ReadBufSize() const { return FReadBufSize; }
  WORD WriteBufSize() const { return FWriteBufSize; }
  DWORD SuspendTime() const { return FSuspendTime; }
  TCommEventTypes MonitorEvents() const { return FMonitorEvents; }
  void SetDeviceName(std::string value) { SetPortSetting(FDeviceName, std::move(value)); }
  void SetReadBufSize(WORD value) { SetPortSetting(FReadBufSize, value); }
  void SetWriteBufSize(WORD value) { SetPortSetting(FWriteBufSize, value); }
  void SetSuspendTime(DWORD value) { SetPortSetting(FSuspendTime, value); }
  void SetMonitorEvents(TCommEventTypes value) { SetPortSetting(FMonitorEvents, value); }

  // Line settings. A change reaches an open port at once; the time-outs stay as Open set them.
  TBaudRate BaudRate() const { return FBaudRate; }
  TParity Parity() const { return FParity; }
  TStopBits StopBits() const { return FStopBits; }
  TDataBits DataBits() const { return FDataBits; }
  TCommOptions Options() const { return FOptions; }
  TFlowControl FlowControl() const { return FFlowControl; }
  TCommEventChars* EventChars() { return &FEventChars; }
  void SetBaudRate(TBaudRate value) { SetLineSetting(FBaudRate, value); }
  void SetParity(TParity value) { SetLineSetting(FParity, value); }
  void SetStopBits(TStopBits value) { SetLineSetting(FStopBits, value); }
  void SetDataBits(TDataBits value) { SetLineSetting(FDataBits, value); }
  void SetOptions(TCommOptions value) { SetLineSetting(FOptions, value); }
  void SetFlowControl(TFlowControl value) { SetLineSetting(FFlowControl, value); }

  // ReadTimeout is only stored. WriteTimeout is the number of polls that WriteEx mode 1 makes.
  int ReadTimeout() const { return FReadTimeout; }
  int WriteTimeout() const { return FWriteTimeout; }
  void SetReadTimeout(int value) { FReadTimeout = value; }
  void SetWriteTimeout(int value) { FWriteTimeout = value; }

  // In the order in which one dispatch fires them. A handler must not close or free the component.
  // One that raises ends all events until the port is opened again.
  TCommNotifyEvent OnBreak, OnCts, OnDsr;
  TCommErrorEvent OnError;
  TCommNotifyEvent OnRing, OnRlsd;
  TCommRxCharEvent OnRxChar;
  TCommNotifyEvent OnRxFlag, OnTxEmpty;
  TCommStatEvent OnComStatEvent;

  void HandleCommEvent(TObject* Sender, DWORD EventMask);

  // Raises whenever the port stays closed. It is open, though, after a failure to set it up.
  void Open();
  void Close();
  bool Enabled() const { return FPortOpen; }
  // Raises when the port is open.
  void CheckOpen() const;

  // The transfers and counts never raise. They give a number of bytes, or -1 on a closed port.
  int Write(const char* Buffer, DWORD Count) { return WriteEx(Buffer, Count, 0); }
  // TimeoutMode 1 gives up after WriteTimeout polls and returns 0. The write then goes on, from a
  // copy of the bytes, until the next write or Close.
  int WriteEx(const char* Buffer, DWORD Count, int TimeoutMode);
  int Read(char* Buffer, DWORD Count);
  int InQueCount();
  int OutQueCount();
  void PurgeIn();
  void PurgeOut();

  // 1 CTS, 2 DSR, 3 ring, 4 RLSD. True for any index when the port is closed or cannot tell.
  bool GetModemState(int Index) const;
  // Whether output is held by 1 CTS, 2 DSR, 3 RLSD, 4 XOFF received or 5 XOFF sent; else as 1.
  bool GetComState(int Index);

  // These raise on a closed port and when the driver refuses.
  void EscapeComm(int Func);
  void SetDTRState(bool State);
  void SetRTSState(bool State);
  void SetBREAKState(bool State);
  void SetXONState(bool State);

  // The lock that keeps opening, closing, transfers and line changes apart.
  void Lock() { FCriticalSection.lock(); }
  void Unlock() { FCriticalSection.unlock(); }

 protected:
  // Sets FPortHandle and FPortOpen. On failure it leaves the reason, if any, as the last error.
  virtual void CreateHandle();
  void DestroyHandle();

  // Written under the lock, read without it.
  std::atomic<HANDLE> FPortHandle = INVALID_HANDLE_VALUE;
  std::atomic<bool> FPortOpen = false;

 private:
  friend class TCommEventChars;

  struct TStatus {
    DWORD Errors = 0;
    COMSTAT Queues{};
  };

  template <class T>
  void SetPortSetting(T& field, T value) {
    if (!Enabled()) field = std::move(value);
  }

  template <class T>
  void SetLineSetting(T& field, T value) {
    if (value == field) return;
    field = value;
    UpdateDataControlBlockLock();
  }

  void UpdateDataControlBlock();
  void UpdateDataControlBlockLock();
  void UpdateCommTimeouts();

  void StartEventThread();
  void StopEventThread();

  // Clears the port's error flags. All zeros when the port cannot tell.
  TStatus TakeStatus();
  int Transfer(const std::function<DWORD()>& operation);
  DWORD WriteLocked(const char* buffer, DWORD count, bool timed);
  DWORD PollWrite(bool timed);
  void EndAbandonedWrite();
  DWORD ReadLocked(char* buffer, DWORD count);

  std::string FDeviceName = "Com2";
  WORD FReadBufSize = 4096;
  WORD FWriteBufSize = 2048;
  DWORD FSuspendTime = 5;
  TCommEventTypes FMonitorEvents = AllCommEvents;
  TBaudRate FBaudRate = br9600;
  TParity FParity = paNone;
  TStopBits FStopBits = sb10;
  TDataBits FDataBits = da8;
  TCommOptions FOptions;
  TFlowControl FFlowControl = fcDefault;
  TCommEventChars FEventChars{this};
  int FReadTimeout = 1000;
  std::atomic<int> FWriteTimeout = 1000;
  DCB FDCB{};
  std::unique_ptr<TCommEventThread> FEventThread;

  TCriticalSection FCriticalSection;
  // Under the lock:
  THandle FWriteEvent = NewManualResetEvent();
  THandle FReadEvent = NewManualResetEvent();
  OVERLAPPED FWriteOverlapped{};
  OVERLAPPED FReadOverlapped{};
  std::string FWriteBuffer;      // the bytes of the write on FWriteOverlapped
  bool FWriteAbandoned = false;  // that write may still be pending
};

// The class to place on a window.
class TComm : public TThreadComm {
 public:
  // What a description leaves out keeps the component's default.
  struct TDescription {
    std::string DeviceName = "Com2";
    TCommEventTypes MonitorEvents = AllCommEvents;
    TFlowControl FlowControl = fcDefault;
  };

  using TThreadComm::TThreadComm;
  TComm(TComponent* owner, const TDescription& description);
};

// Raises an Exception whose message is `message` with `code` in place of its "%d".
[[noreturn]] void RaiseCommError(const char* message, int code);

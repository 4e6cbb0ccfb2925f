// A component that owns one COM port.
#pragma once

#include <atomic>
#include <string>

#include "comm/CommEventThread.h"
#include "comm/CommTypes.h"

class TThreadComm;

struct TCommProperties {
  std::string DeviceName = "Com2";
  int ReadTimeout = 1000;   // only stored
  int WriteTimeout = 1000;  // the number of polls that WriteEx mode 1 makes
  WORD ReadBufSize = 4096;
  WORD WriteBufSize = 2048;
  DWORD SuspendTime = 5;  // only stored
  TCommEventTypes MonitorEvents = AllCommEvents;
  TBaudRate BaudRate = br9600;
  TParity Parity = paNone;
  TStopBits StopBits = sb10;
  TDataBits DataBits = da8;
  TCommOptions Options;
  TFlowControl FlowControl = fcDefault;
};

// In the order in which one dispatch fires them. A handler must not close or free the component.
// One that raises ends all events until the port is opened again.
struct TCommEvents {
  TCommNotifyEvent OnBreak, OnCts, OnDsr;
  TCommErrorEvent OnError;
  TCommNotifyEvent OnRing, OnRlsd;
  TCommRxCharEvent OnRxChar;
  TCommNotifyEvent OnRxFlag, OnTxEmpty;
  TCommStatEvent OnComStatEvent;
};

struct TCommChars {
  char XOnChar = 17, XOffChar = 19, ErrorChar = 0, EofChar = 0, EvtChar = 0;
};

// The five special characters of a line. Writing one applies the owner's line settings again.
class TCommEventChars : public TPersistent {
 public:
  explicit TCommEventChars(TThreadComm* owner, const TCommChars& chars = {})
      : FComm(owner), FChars(chars) {}

  char XOnChar() const { return FChars.XOnChar; }
  char XOffChar() const { return FChars.XOffChar; }
  char ErrorChar() const { return FChars.ErrorChar; }
  char EofChar() const { return FChars.EofChar; }
  char EvtChar() const { return FChars.EvtChar; }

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
  TCommChars FChars;
};

// The properties, Open, Close and the destructor belong to the main thread, and the events fire
// there. Transfers and queries may come from any thread.
class TThreadComm : public TComponent, public TCommEvents {
 public:
  struct TDescription {
    TCommProperties Properties;
    TCommChars EventChars;
    TCommEvents Events;
  };

  explicit TThreadComm(TComponent* owner) : TThreadComm(owner, TDescription()) {}
  TThreadComm(TComponent* owner, const TDescription& description);
  ~TThreadComm() override { Close(); }

  // Port settings, which Open reads. A write while the port is open is dropped.
  const std::string& DeviceName() const { return FProperties.DeviceName; }
  WORD ReadBufSize() const { return FProperties.ReadBufSize; }
  WORD WriteBufSize() const { return FProperties.WriteBufSize; }
  DWORD SuspendTime() const { return FProperties.SuspendTime; }
  TCommEventTypes MonitorEvents() const { return FProperties.MonitorEvents; }
  void SetDeviceName(std::string value) {
    SetPortSetting(FProperties.DeviceName, std::move(value));
  }
  void SetReadBufSize(WORD value) { SetPortSetting(FProperties.ReadBufSize, value); }
  void SetWriteBufSize(WORD value) { SetPortSetting(FProperties.WriteBufSize, value); }
  void SetSuspendTime(DWORD value) { SetPortSetting(FProperties.SuspendTime, value); }
  void SetMonitorEvents(TCommEventTypes value) { SetPortSetting(FProperties.MonitorEvents, value); }

  // Line settings. A change reaches an open port at once; the time-outs stay as Open set them.
  TBaudRate BaudRate() const { return FProperties.BaudRate; }
  TParity Parity() const { return FProperties.Parity; }
  TStopBits StopBits() const { return FProperties.StopBits; }
  TDataBits DataBits() const { return FProperties.DataBits; }
  TCommOptions Options() const { return FProperties.Options; }
  TFlowControl FlowControl() const { return FProperties.FlowControl; }
  TCommEventChars* EventChars() { return &FEventChars; }
  void SetBaudRate(TBaudRate value) { SetLineSetting(FProperties.BaudRate, value); }
  void SetParity(TParity value) { SetLineSetting(FProperties.Parity, value); }
  void SetStopBits(TStopBits value) { SetLineSetting(FProperties.StopBits, value); }
  void SetDataBits(TDataBits value) { SetLineSetting(FProperties.DataBits, value); }
  void SetOptions(TCommOptions value) { SetLineSetting(FProperties.Options, value); }
  void SetFlowControl(TFlowControl value) { SetLineSetting(FProperties.FlowControl, value); }

  int ReadTimeout() const { return FProperties.ReadTimeout; }
  int WriteTimeout() const { return FProperties.WriteTimeout; }
  void SetReadTimeout(int value) { FProperties.ReadTimeout = value; }
  void SetWriteTimeout(int value) { FProperties.WriteTimeout = value; }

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

  TCommProperties FProperties;
  TCommEventChars FEventChars;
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
  using TThreadComm::TThreadComm;
};

// Raises an Exception whose message is `message` with `code` in place of its "%d".
[[noreturn]] void RaiseCommError(const char* message, int code);

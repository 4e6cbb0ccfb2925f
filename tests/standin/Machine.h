// The computer that the host tests run the program on. A test sets its public state directly; the
// Windows calls of toolkit/WinApiHost.h and the desktop of toolkit/Desktop.h act on it.
#pragma once

#include <atomic>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "sim/Cutter.h"
#include "tests/standin/Scheduler.h"
#include "toolkit/Component.h"
#include "toolkit/WinApi.h"

namespace standin {

using TTexts = std::vector<std::string>;

constexpr DWORD FileNotFound = 2, AccessDenied = 5, InvalidHandle = 6, NotSupported = 50,
                InvalidParameter = 87, Aborted = 995, NotConnected = 1167;

// The far end of any link.
struct TDevice {
  // Hands bytes to the cutter, if there is one, and returns how many the device took.
  DWORD Accept(std::string_view bytes);
  // Up to `capacity` bytes of the oldest message.
  DWORD Take(void* buffer, DWORD capacity);
  virtual void Say(const std::string& bytes) { Messages.push_back(bytes); }
  virtual void Unplug() { Unplugged = true; }

  sim::TCutter* Cutter = nullptr;
  bool Unplugged = false;
  bool DropsLastByte = false;  // of every write
  std::function<void()> BeforeWrite;
  TTexts Writes;
  std::vector<std::uint64_t> WriteTimes;
  std::deque<std::string> Messages;  // waiting to be read
  int OpenHandles = 0;
};

struct TPort : TDevice {
  // An overlapped operation that has not ended.
  struct TPending {
    OVERLAPPED* Record = nullptr;
    void* Buffer = nullptr;
    DWORD Count = 0;

    void End(DWORD error, DWORD transferred = 0);
  };

  void Say(const std::string& bytes) override;
  void Unplug() override;
  // Line events, which end a pending wait or the next one.
  void Raise(DWORD events);
  void FinishWrite();
  DWORD InQueue() const;

  DWORD FileType = FILE_TYPE_CHAR;
  DWORD ModemLines = MS_DSR_ON;
  DWORD Errors = 0;
  COMSTAT Status{};
  int PendingPolls = 0;  // how often a write is found pending before it ends
  // The driver accepts such a wait rather than refusing it, and CancelIoEx does not end it.
  bool WaitsOnEmptyMask = false;

  DCB Settings{};
  COMMTIMEOUTS Timeouts{};
  DWORD Mask = 0;
  DWORD RaisedEvents = 0;
  TPending Wait, Read, Write;
  int PollsLeft = 0;
};

struct TPrinter : TDevice {
  std::string Path;
  bool WritesBlock = false;
};

struct TLibrary {
  bool Installed = true;
  int MissingOrdinal = 0;
  std::optional<int> ReportedCount;  // in place of the true one
  std::map<int, TDevice> Devices;
};

// What a handle stands for.
struct TKernelObject {
  std::string Kind;
  bool Open = true;
  std::atomic<bool> Signalled = false;  // atomic, so that a wait on it orders memory
  bool AutoReset = false;
  bool InBlockingIo = false, IoCancelled = false;  // of a thread
  TDevice* Device = nullptr;
};

// At most one exists at a time. It fails the test if a handle is still open when it goes.
class TMachine {
 public:
  TMachine();
  ~TMachine();

  // Makes calls of a function fail: `times` of them, after `spare` good ones.
  void Fail(const std::string& function, DWORD error, int times = INT32_MAX, int spare = 0);
  // The calls since the last time, for instance "PurgeComm 15", that begin with one of `functions`.
  TTexts TakeCalls(const TTexts& functions = {""});
  TTexts OpenHandles() const;

  // Processes timer ticks and synchronised calls for that long.
  void RunFor(std::uint32_t milliseconds);

  std::map<std::string, TPort> Ports;  // by the name that opens them
  std::optional<TTexts> PortRegistry;  // empty: there is no such key
  std::deque<TPrinter> Printers;
  TLibrary Library;
  // Runs at the start of each call of a function, on the caller's thread.
  std::map<std::string, std::function<void()>> Before;

  std::string ExecutablePath = R"(C:\Tools\Kelvane.exe)";
  char DecimalSeparator = '.';
  std::function<void()> MessageLoop;     // the operator's session; the window closes after it
  std::uint32_t MessageReadingTime = 0;  // how long a message box stays open
  TTexts MessageBoxes;                   // "[error] " marks one with the error icon
  std::string MessageTitle;

  // For the stand-in's own use.

  // Logs a call and tells whether it is to go ahead. If not, the last error says why.
  bool Enter(const std::string& function, const std::string& arguments = "");
  TKernelObject* NewHandle(const std::string& kind, TDevice* device = nullptr);
  // Null, with the last error set, unless the handle is open.
  TKernelObject* Find(HANDLE handle);
  BOOL Release(HANDLE handle, const std::string& kind);

  struct TTimerState {
    std::uint64_t Due;
    unsigned Interval;
    std::function<void()> Tick;
  };

  std::deque<TKernelObject> Objects;
  std::map<int, TTimerState> Timers;

 private:
  struct TFailure {
    DWORD Error;
    int Times, Spare;
  };

  std::map<std::string, TFailure> FFailures;
  TTexts FCalls;
};

TMachine& Machine();

// Sets the last error and returns FALSE.
BOOL Refuse(DWORD error);

// The two kinds of file, for ReadFile and WriteFile.
BOOL ReadPort(TPort& port, void* buffer, DWORD count, DWORD* read, OVERLAPPED* record);
BOOL WritePort(TPort& port, std::string_view bytes, DWORD* written, OVERLAPPED* record);

}  // namespace standin

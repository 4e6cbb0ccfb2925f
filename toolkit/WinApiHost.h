// The part of the Windows API that the portable code uses, for the host build. Include WinApi.h.
#pragma once

#include <cstdint>

#define WINAPI
// A number dressed up as a pointer, for parameters that accept a name or an ordinal. It must not
// be dereferenced.
#define MAKEINTRESOURCEA(number) reinterpret_cast<const char*>(static_cast<std::uintptr_t>(number))

using BOOL = int;
using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using LONG = std::int32_t;
using ULONGLONG = std::uint64_t;
using LPSTR = char*;
using HANDLE = void*;
using HINSTANCE = void*;
using HMODULE = void*;
using HKEY = void*;
using HDEVINFO = void*;
using FARPROC = void (*)();

constexpr BOOL FALSE = 0, TRUE = 1;
constexpr DWORD MAXDWORD = 0xFFFFFFFF, MAX_PATH = 260;
// Not constexpr, because a constant expression may not contain reinterpret_cast. CreateFileA fails
// with this value, not with null; OwnFile turns it into null so that THandle has a single empty
// state.
inline const HANDLE INVALID_HANDLE_VALUE = reinterpret_cast<HANDLE>(-1);

// Errors

constexpr DWORD ERROR_SUCCESS = 0, ERROR_NO_MORE_ITEMS = 259, ERROR_IO_INCOMPLETE = 996,
                ERROR_IO_PENDING = 997;

// The error belongs to the calling thread and later calls may replace it. TThread therefore reads
// it on the new thread, right after OpenThread fails, and passes the code out.
DWORD GetLastError();
void SetLastError(DWORD error);

// Time, events, threads and the process

constexpr DWORD INFINITE = MAXDWORD, WAIT_OBJECT_0 = 0, WAIT_TIMEOUT = 258;
// TThread opens its handle with these three rights: SYNCHRONIZE for waiting,
// THREAD_SET_INFORMATION for the priority and THREAD_TERMINATE for CancelSynchronousIo.
constexpr DWORD THREAD_TERMINATE = 0x1, THREAD_SET_INFORMATION = 0x20, SYNCHRONIZE = 0x100000;
constexpr int THREAD_PRIORITY_HIGHEST = 2;

void Sleep(DWORD milliseconds);
// At 64 bits the count does not wrap in practice, so WaitFor can simply subtract two readings.
ULONGLONG GetTickCount64();
// With `manualReset` the event stays set for all later waits, as a request to terminate must.
// Without it, one wait uses the signal up, as suits one Resume or one finished call.
HANDLE CreateEventA(void* security, BOOL manualReset, BOOL signalled, const char* name);
BOOL SetEvent(HANDLE event);
BOOL ResetEvent(HANDLE event);
// A thread's handle becomes signalled when the thread ends, which is how WaitFor notices it.
DWORD WaitForSingleObject(HANDLE object, DWORD milliseconds);
BOOL CloseHandle(HANDLE object);
DWORD GetCurrentThreadId();
HANDLE OpenThread(DWORD access, BOOL inherit, DWORD id);
BOOL SetThreadPriority(HANDLE thread, int priority);
// Reaches only the operation in progress. A thread that blocks again needs another call, which a
// repeated nudge can make.
BOOL CancelSynchronousIo(HANDLE thread);
HANDLE GetCurrentProcess();
BOOL TerminateProcess(HANDLE process, unsigned exitCode);

// Modules

constexpr DWORD LOAD_LIBRARY_SEARCH_APPLICATION_DIR = 0x200, LOAD_LIBRARY_SEARCH_SYSTEM32 = 0x800;

HMODULE LoadLibraryExA(const char* name, HANDLE reserved, DWORD flags);
// The result must be cast to the function's real type before it is called.
FARPROC GetProcAddress(HMODULE module, const char* nameOrOrdinal);
BOOL FreeLibrary(HMODULE module);

// Files

constexpr DWORD GENERIC_READ = 0x80000000, GENERIC_WRITE = 0x40000000;
constexpr DWORD FILE_SHARE_READ = 1, FILE_SHARE_WRITE = 2, OPEN_EXISTING = 3, FILE_TYPE_CHAR = 2;
constexpr DWORD FILE_ATTRIBUTE_NORMAL = 0x80, FILE_FLAG_OVERLAPPED = 0x40000000;

// The system writes to the record while the operation runs, so it has to stay alive and in place
// until the operation has ended, even after a cancel.
struct OVERLAPPED {
  std::uintptr_t Internal, InternalHigh;
  DWORD Offset, OffsetHigh;
  HANDLE hEvent;
};

HANDLE CreateFileA(const char* name, DWORD access, DWORD sharing, void* security, DWORD disposition,
                   DWORD flags, HANDLE model);
DWORD GetFileType(HANDLE file);
// On an overlapped file, FALSE with ERROR_IO_PENDING means that the read has started, not that it
// failed. The same goes for WriteFile.
BOOL ReadFile(HANDLE file, void* buffer, DWORD count, DWORD* read, OVERLAPPED* record);
BOOL WriteFile(HANDLE file, const void* buffer, DWORD count, DWORD* written, OVERLAPPED* record);
// Without `wait`, an operation still under way gives FALSE and ERROR_IO_INCOMPLETE.
BOOL GetOverlappedResult(HANDLE file, OVERLAPPED* record, DWORD* transferred, BOOL wait);
BOOL CancelIoEx(HANDLE file, OVERLAPPED* record);

// Serial ports

constexpr DWORD EV_RXCHAR = 0x1, EV_RXFLAG = 0x2, EV_TXEMPTY = 0x4, EV_CTS = 0x8, EV_DSR = 0x10,
                EV_RLSD = 0x20, EV_BREAK = 0x40, EV_ERR = 0x80, EV_RING = 0x100;
constexpr BYTE NOPARITY = 0, ODDPARITY = 1, EVENPARITY = 2, MARKPARITY = 3, SPACEPARITY = 4;
constexpr BYTE ONESTOPBIT = 0, ONE5STOPBITS = 1, TWOSTOPBITS = 2;
constexpr DWORD DTR_CONTROL_ENABLE = 1, DTR_CONTROL_HANDSHAKE = 2;
constexpr DWORD RTS_CONTROL_ENABLE = 1, RTS_CONTROL_HANDSHAKE = 2;
constexpr DWORD SETXOFF = 1, SETXON = 2, SETRTS = 3, CLRRTS = 4, SETDTR = 5, CLRDTR = 6,
                SETBREAK = 8, CLRBREAK = 9;
constexpr DWORD PURGE_TXABORT = 1, PURGE_RXABORT = 2, PURGE_TXCLEAR = 4, PURGE_RXCLEAR = 8;
constexpr DWORD MS_CTS_ON = 0x10, MS_DSR_ON = 0x20, MS_RING_ON = 0x40, MS_RLSD_ON = 0x80;

// The flags are bit-fields in the Windows structure, so code for both builds can assign them by
// name but cannot take a reference to one.
struct DCB {
  DWORD BaudRate;
  BYTE ByteSize, Parity, StopBits;
  char XonChar, XoffChar, ErrorChar, EofChar, EvtChar;
  WORD XonLim, XoffLim;
  bool fParity, fDsrSensitivity, fTXContinueOnXoff, fErrorChar, fNull;
  bool fOutxCtsFlow, fOutxDsrFlow, fOutX, fInX;
  DWORD fDtrControl, fRtsControl;
};

// A total limit is the multiplier times the bytes asked for, plus the constant: 2 and 50 give a
// 10-byte read 70 ms.
struct COMMTIMEOUTS {
  DWORD ReadIntervalTimeout, ReadTotalTimeoutMultiplier, ReadTotalTimeoutConstant;
  DWORD WriteTotalTimeoutMultiplier, WriteTotalTimeoutConstant;
};

struct COMSTAT {
  bool fCtsHold, fDsrHold, fRlsdHold, fXoffHold, fXoffSent;
  DWORD cbInQue, cbOutQue;
};

BOOL SetupComm(HANDLE port, DWORD inputSize, DWORD outputSize);
BOOL GetCommState(HANDLE port, DCB* settings);
BOOL SetCommState(HANDLE port, DCB* settings);
BOOL SetCommTimeouts(HANDLE port, COMMTIMEOUTS* timeouts);
BOOL SetCommMask(HANDLE port, DWORD mask);
BOOL WaitCommEvent(HANDLE port, DWORD* mask, OVERLAPPED* record);
// Reading the errors also clears them, so the caller has to keep what it gets.
BOOL ClearCommError(HANDLE port, DWORD* errors, COMSTAT* status);
BOOL PurgeComm(HANDLE port, DWORD flags);
BOOL GetCommModemStatus(HANDLE port, DWORD* lines);
BOOL EscapeCommFunction(HANDLE port, DWORD function);

// Registry

constexpr DWORD KEY_READ = 0x20019;
inline const HKEY HKEY_LOCAL_MACHINE = reinterpret_cast<HKEY>(-2);

// The registry functions return the error code itself and success is 0, so testing the result like
// a BOOL would read it backwards.
LONG RegOpenKeyExA(HKEY root, const char* path, DWORD options, DWORD access, HKEY* key);
LONG RegQueryInfoKeyA(HKEY key, char*, DWORD*, DWORD*, DWORD*, DWORD*, DWORD*, DWORD* values,
                      DWORD* longestName, DWORD* longestData, DWORD*, void*);
// Both sizes go in as capacity and come out as length, so they must be set again before each call.
LONG RegEnumValueA(HKEY key, DWORD index, char* name, DWORD* nameSize, DWORD*, DWORD* type,
                   BYTE* data, DWORD* dataSize);
LONG RegCloseKey(HKEY key);

// Device interfaces

constexpr DWORD DIGCF_PRESENT = 0x2, DIGCF_DEVICEINTERFACE = 0x10;

struct GUID {
  DWORD Data1;
  WORD Data2, Data3;
  BYTE Data4[8];
};

struct SP_DEVICE_INTERFACE_DATA {
  DWORD cbSize;
  std::uintptr_t Reserved;
};

// DevicePath is the start of a string that runs on past the structure. The buffer needs the full
// reported size, while cbSize holds that of the fixed part alone.
struct SP_DEVICE_INTERFACE_DETAIL_DATA_A {
  DWORD cbSize;
  char DevicePath[1];
};

HDEVINFO SetupDiGetClassDevsA(const GUID* guid, const char* enumerator, void* window, DWORD flags);
BOOL SetupDiEnumDeviceInterfaces(HDEVINFO set, void* device, const GUID* guid, DWORD index,
                                 SP_DEVICE_INTERFACE_DATA* found);
// Usually called twice: with no buffer it fails but reports `neededSize`, and then it fills a
// buffer of that size.
BOOL SetupDiGetDeviceInterfaceDetailA(HDEVINFO set, SP_DEVICE_INTERFACE_DATA* found,
                                      SP_DEVICE_INTERFACE_DETAIL_DATA_A* detail, DWORD size,
                                      DWORD* neededSize, void* device);
BOOL SetupDiDestroyDeviceInfoList(HDEVINFO set);

// Errors, time, events, threads and files.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <utility>

#include "tests/standin/Machine.h"

using namespace standin;

namespace {

constexpr DWORD WaitFailed = 0xFFFFFFFF, NotFound = 1168;

// Kept per thread, as in Windows, so a failure on one thread does not overwrite the error another
// is about to read.
thread_local DWORD LastError = 0;
// Set by OpenThread; a null value marks a thread that did not register there, which BlockUntil
// takes for the main thread.
thread_local TKernelObject* ThisThread = nullptr;

// A synchronous transfer, which only another thread can cut short.
BOOL BlockUntil(const TDevice& device, const std::function<bool()>& ready) {
  // Fails at once, because waiting here without a time limit could hang the whole test run.
  if (!ThisThread) {
    ADD_FAILURE() << "the main thread began a transfer that has no time limit";
    return Refuse(Aborted);
  }
  TKernelObject& thread = *ThisThread;
  // CancelSynchronousIo succeeds only while this flag is up, so it must cover exactly the wait.
  thread.InBlockingIo = true;
  WaitUntil([&] { return ready() || device.Unplugged || thread.IoCancelled; }, Forever);
  thread.InBlockingIo = false;
  // A cancellation wins over data that arrived at the same time. The exchange also clears the
  // request, so it cannot abort the thread's next transfer.
  if (std::exchange(thread.IoCancelled, false)) return Refuse(Aborted);
  return device.Unplugged ? Refuse(NotConnected) : TRUE;
}

TDevice* DeviceNamed(const std::string& name) {
  // The contains check matters: indexing alone would create a port under any name asked for.
  if (Machine().Ports.contains(name)) return &Machine().Ports[name];
  for (TPrinter& printer : Machine().Printers) {
    // A printer is opened by its interface path with a backslash added.
    if (name == printer.Path + "\\") return &printer;
  }
  return nullptr;
}

// True if a port operation is still pending that belongs to the object's device or will signal the
// object as its event. WaitForSingleObject and CloseHandle both depend on this.
bool Awaited(const TKernelObject& object) {
  for (const auto& [name, port] : Machine().Ports) {
    for (const TPort::TPending& pending : {port.Wait, port.Read, port.Write}) {
      if (pending.Record && (object.Device == &port || pending.Record->hEvent == &object)) {
        return true;
      }
    }
  }
  return false;
}

BOOL Signal(HANDLE event, bool signalled) {
  const TSystemCall call;
  TKernelObject* const object = Machine().Find(event);
  if (object) object->Signalled = signalled;
  return object != nullptr;
}

}  // namespace

DWORD GetLastError() { return LastError; }

void SetLastError(DWORD error) { LastError = error; }

void Sleep(DWORD milliseconds) {
  const TSystemCall call;
  // The condition cannot come true, so the wait lasts for the full time.
  WaitUntil([] { return false; }, milliseconds);
}

ULONGLONG GetTickCount64() { return Now(); }

HANDLE CreateEventA(void*, BOOL manualReset, BOOL signalled, const char*) {
  const TSystemCall call;
  if (!Machine().Enter("CreateEventA")) return nullptr;
  TKernelObject* const event = Machine().NewHandle("event");
  event->AutoReset = !manualReset;
  event->Signalled = signalled;
  return event;
}

BOOL SetEvent(HANDLE event) { return Signal(event, true); }

BOOL ResetEvent(HANDLE event) { return Signal(event, false); }

DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds) {
  const TSystemCall call;
  TKernelObject* const object = Machine().Find(handle);
  // Waits on a pending port operation are recorded as WaitForCompletion and can be made to fail;
  // other waits leave no such entry.
  if (!object || (Awaited(*object) && !Machine().Enter("WaitForCompletion"))) return WaitFailed;
  if (!WaitUntil([object] { return object->Signalled.load(); }, milliseconds)) return WAIT_TIMEOUT;
  // An auto-reset event is used up by the wait that it ends.
  if (object->AutoReset) object->Signalled = false;
  return WAIT_OBJECT_0;
}

BOOL CloseHandle(HANDLE handle) {
  const TSystemCall call;
  const TKernelObject* const object = Machine().Find(handle);
  // Copied before the release, and a handle that is not found still gets a name for the record.
  const std::string kind = object ? object->Kind : "handle";
  Machine().Enter("CloseHandle", kind);
  EXPECT_FALSE(object && Awaited(*object)) << kind << " closed under a pending operation";
  return Machine().Release(handle, kind);
}

// Any value will do, since OpenThread ignores the id it is given.
DWORD GetCurrentThreadId() { return 0; }

// Only ever called by a new thread, on itself.
HANDLE OpenThread(DWORD, BOOL, DWORD) {
  {
    // The inner block ends this call before JoinScheduler is entered.
    const TSystemCall call;
    if (!Machine().Enter("OpenThread")) return nullptr;
    ThisThread = Machine().NewHandle("thread");
  }
  // The pointer is captured by value, because ThisThread named inside the lambda would mean the
  // variable of whichever thread runs it.
  JoinScheduler([thread = ThisThread] { thread->Signalled = true; });
  return ThisThread;
}

BOOL SetThreadPriority(HANDLE, int priority) {
  const TSystemCall call;
  return Machine().Enter("SetThreadPriority", std::to_string(priority));
}

BOOL CancelSynchronousIo(HANDLE handle) {
  const TSystemCall call;
  TKernelObject* const thread = Machine().Find(handle);
  // Cancelling before the transfer has begun fails with NotFound and leaves no request behind, so
  // a caller that must stop the thread has to try again.
  if (!thread || !thread->InBlockingIo) return Refuse(NotFound);
  return thread->IoCancelled = true;
}

HANDLE GetCurrentProcess() { return INVALID_HANDLE_VALUE; }

BOOL TerminateProcess(HANDLE, unsigned exitCode) {
  std::fputs("TerminateProcess\n", stderr);
  // Ends the process without running destructors or exit handlers.
  std::_Exit(static_cast<int>(exitCode));
}

HANDLE CreateFileA(const char* name, DWORD access, DWORD sharing, void*, DWORD disposition,
                   DWORD flags, HANDLE) {
  const TSystemCall call;
  if (!Machine().Enter("CreateFileA", name)) return INVALID_HANDLE_VALUE;
  TDevice* const device = DeviceNamed(name);
  const bool isPort = dynamic_cast<TPort*>(device);
  // A port can be opened once at a time, and a second attempt gets AccessDenied. Printers may be
  // opened repeatedly. An unplugged device counts as not found.
  if (!device || device->Unplugged || (isPort && device->OpenHandles > 0)) {
    Refuse(device && !device->Unplugged ? AccessDenied : FileNotFound);
    return INVALID_HANDLE_VALUE;
  }
  // Read and write access, then OPEN_EXISTING. Printers are shared for reading and writing, ports
  // are not.
  EXPECT_EQ(access, 0xC0000000u);
  EXPECT_EQ(disposition, 3u);
  EXPECT_EQ(sharing, isPort ? 0u : 3u);
  // Ports are opened with FILE_FLAG_OVERLAPPED and FILE_ATTRIBUTE_NORMAL; printers have no flags,
  // so their transfers block.
  EXPECT_EQ(flags, isPort ? 0x40000080u : 0u);
  return Machine().NewHandle(isPort ? "port" : "printer", device);
}

BOOL ReadFile(HANDLE file, void* buffer, DWORD count, DWORD* read, OVERLAPPED* record) {
  const TSystemCall call;
  *read = 0;
  if (!Machine().Enter("ReadFile", std::to_string(count)) || !Machine().Find(file)) return FALSE;
  TDevice& device = *Machine().Find(file)->Device;
  if (auto* const port = dynamic_cast<TPort*>(&device)) {
    return ReadPort(*port, buffer, count, read, record);
  }
  // Waits without a time limit until a message arrives, the printer is unplugged or another thread
  // cancels.
  const BOOL arrived = BlockUntil(device, [&] { return !device.Messages.empty(); });
  // Another thread may have run during the wait, so the handle is checked again afterwards.
  EXPECT_TRUE(static_cast<TKernelObject*>(file)->Open) << "printer closed under a blocked read";
  if (arrived) *read = device.Take(buffer, count);
  return arrived;
}

BOOL WriteFile(HANDLE file, const void* buffer, DWORD count, DWORD* written, OVERLAPPED* record) {
  const TSystemCall call;
  *written = 0;
  if (!Machine().Enter("WriteFile") || !Machine().Find(file)) return FALSE;
  TDevice& device = *Machine().Find(file)->Device;
  // Runs before the bytes are handed over, so a test can change the device's state first.
  Fire(device.BeforeWrite);
  const std::string_view bytes(static_cast<const char*>(buffer), count);
  if (auto* const port = dynamic_cast<TPort*>(&device)) {
    return WritePort(*port, bytes, written, record);
  }
  // WritesBlock holds the write back until it is cleared, the printer is unplugged or the thread
  // is cancelled. The number of bytes then accepted may be smaller than the count, and the call
  // still succeeds.
  if (!BlockUntil(device, [&] { return !static_cast<TPrinter&>(device).WritesBlock; }))
    return FALSE;
  *written = device.Accept(bytes);
  return TRUE;
}

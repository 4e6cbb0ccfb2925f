// A stand-in for the USB transfer library. Device n is whatever serves LibraryPipeName(n).
// The build names its calling convention in LIBRARY_CALL.

#include "sim/wine/System.h"

namespace {

// Windows keeps handles within 32 bits, and INVALID_HANDLE_VALUE becomes the -1 of "no device".
HANDLE Pipe(int handle) { return LongToHandle(handle); }

}  // namespace

extern "C" {

// Sets the x87 unit to 53 bits, as the start-up code of many a library does.
BOOL WINAPI DllMain(HINSTANCE, DWORD, void*) {
  const WORD doublePrecision = 0x027F;
  asm volatile("fldcw %0" ::"m"(doublePrecision));
  return TRUE;
}

int LIBRARY_CALL LibraryOpen(int deviceNumber) {
  return HandleToLong(CreateFileA(sim::PipePath(sim::LibraryPipeName(deviceNumber)).c_str(),
                                  GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0,
                                  nullptr));
}

int LIBRARY_CALL LibraryClose(int handle) { return CloseHandle(Pipe(handle)) ? 0 : -1; }

int LIBRARY_CALL LibraryWrite(int handle, const char* bytes, int count) {
  DWORD written = 0;
  return WriteFile(Pipe(handle), bytes, count, &written, nullptr) ? 0 : -1;
}

int LIBRARY_CALL LibraryPoll(int handle, DWORD* count) {
  return PeekNamedPipe(Pipe(handle), nullptr, 0, nullptr, count, nullptr) && *count > 0 ? 0 : -1;
}

int LIBRARY_CALL LibraryRead(int handle, char* buffer, int capacity, DWORD* count) {
  return ReadFile(Pipe(handle), buffer, capacity, count, nullptr) ? 0 : -1;
}
}

#include "app/UsbLibrary.h"

#include <algorithm>

namespace {

// Puts back the calling thread's floating-point state. The library's code may change the precision
// or the rounding, and a calibration would then come out a unit off. MinGW's fesetenv will not do,
// since it leaves out the SSE unit.
class TFloatStateGuard {
 public:
  TFloatStateGuard() { asm volatile("fnstcw %0; stmxcsr %1" : "=m"(FX87), "=m"(FSse)::"memory"); }

  ~TFloatStateGuard() {
    asm volatile("fninit; fldcw %0; ldmxcsr %1" ::"m"(FX87), "m"(FSse)
                 : "memory", "st", "st(1)", "st(2)", "st(3)", "st(4)", "st(5)", "st(6)", "st(7)");
  }

 private:
  std::uint16_t FX87;
  std::uint32_t FSse;
};

// Every call of the library goes through here. Nobody knows whether its functions take their
// arguments off the stack (__stdcall) or leave them (__cdecl). Either will do: a function whose
// frame has a size known only at run time finds its locals, and returns, by the frame pointer.
[[gnu::noinline]] std::int32_t Call(auto* function, auto... arguments) {
  volatile std::size_t size = 1;
  [[maybe_unused]] void* volatile const frame = __builtin_alloca(size);
  const TFloatStateGuard guard;
  return function(arguments...);
}

template <class Function>
bool Bind(HMODULE module, WORD ordinal, Function*& function) {
  // Going by way of a plain function type tells the compiler that the cast is meant.
  const auto address =
      reinterpret_cast<void (*)()>(GetProcAddress(module, MAKEINTRESOURCEA(ordinal)));
  function = reinterpret_cast<Function*>(address);
  return function != nullptr;
}

}  // namespace

bool CUsbLibrary::Load() {
  if (FModule) return true;
  const TFloatStateGuard guard;  // loading and unloading run the library's code too
  // Never from the current folder or the PATH, where anyone could leave a file of this name.
  const HMODULE module = LoadLibraryExA(
      "RAVLINK.DLL", nullptr, LOAD_LIBRARY_SEARCH_APPLICATION_DIR | LOAD_LIBRARY_SEARCH_SYSTEM32);
  FModule.reset(module);
  const bool usable = module && Bind(module, 9, FOpen) && Bind(module, 4, FClose) &&
                      Bind(module, 2, FWrite) && Bind(module, 8, FPoll) && Bind(module, 3, FRead);
  if (!usable) FModule.reset();
  return usable;
}

std::int32_t CUsbLibrary::Open(int deviceNumber) {
  if (deviceNumber < 0 || deviceNumber >= DeviceCount || !Load()) return NoDevice;
  return Call(FOpen, deviceNumber);
}

void CUsbLibrary::Close(std::int32_t handle) const {
  if (handle != NoDevice) Call(FClose, handle);
}

bool CUsbLibrary::Write(std::int32_t handle, std::string_view bytes) const {
  // Only the sign is relied on: nothing says that the result is a count of bytes.
  return handle != NoDevice &&
         Call(FWrite, handle, bytes.data(), static_cast<Int>(bytes.size())) >= 0;
}

std::size_t CUsbLibrary::Receive(std::int32_t handle, std::span<char, ReadSize> buffer) const {
  Int count = 0;
  if (handle == NoDevice || Call(FPoll, handle, &count) < 0) return 0;
  if (Call(FRead, handle, buffer.data(), ReadSize, &count) < 0) return 0;
  return std::clamp(count, 0, ReadSize);
}

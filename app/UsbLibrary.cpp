#include "app/UsbLibrary.h"

#include <algorithm>

namespace {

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
  return FOpen(deviceNumber);
}

void CUsbLibrary::Close(std::int32_t handle) const {
  if (handle != NoDevice) FClose(handle);
}

bool CUsbLibrary::Write(std::int32_t handle, std::string_view bytes) const {
  // Only the sign is relied on: nothing says that the result is a count of bytes.
  return handle != NoDevice && FWrite(handle, bytes.data(), static_cast<Int>(bytes.size())) >= 0;
}

std::size_t CUsbLibrary::Receive(std::int32_t handle, std::span<char, ReadSize> buffer) const {
  Int count = 0;
  if (handle == NoDevice || FPoll(handle, &count) < 0) return 0;
  if (FRead(handle, buffer.data(), ReadSize, &count) < 0) return 0;
  return std::clamp(count, 0, ReadSize);
}

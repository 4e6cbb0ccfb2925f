/*
 * Gives the Windows code here owned handles, errors as exceptions and shared pipe names.
 */
#pragma once

#define NOMINMAX 1
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace sim {

using TKernelObject = std::unique_ptr<void, decltype(&CloseHandle)>;

// Reports the thread's last error, so test a result at once, with no other Windows call in
// between.
inline void Require(bool succeeded, const std::string& step) {
  if (!succeeded) throw std::runtime_error(step + ": error " + std::to_string(GetLastError()));
}

inline TKernelObject Own(HANDLE handle, const std::string& step) {
  // Windows calls differ in whether failure is null or INVALID_HANDLE_VALUE.
  Require(handle && handle != INVALID_HANDLE_VALUE, step);
  return {handle, CloseHandle};
}

// Named pipes carry the bytes of both USB links.
inline std::string PipePath(const std::string& name) { return R"(\\.\pipe\)" + name; }

inline std::string LibraryPipeName(int deviceNumber) {
  return "kelvane-library-" + std::to_string(deviceNumber);
}

}  // namespace sim

#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "toolkit/Handle.h"

// RAVLINK.DLL, the maker's USB transfer library. It is optional, so it is loaded at the first Open
// that finds it; until then no device opens.
class CUsbLibrary {
 public:
  static constexpr int DeviceCount = 4;
  static constexpr std::int32_t NoDevice = -1;
  static constexpr std::int32_t ReadSize = 128;

  // A handle for the other operations, or NoDevice.
  std::int32_t Open(int deviceNumber);
  void Close(std::int32_t handle) const;
  bool Write(std::int32_t handle, std::string_view bytes) const;
  // Reads a reply if one is waiting. Returns the number of bytes: 0 for none, or on failure.
  std::size_t Receive(std::int32_t handle, std::span<char, ReadSize> buffer) const;

 private:
  using Int = std::int32_t;

  bool Load();

  TOwned<HMODULE, FreeLibrary> FModule;
  Int(WINAPI* FOpen)(Int deviceNumber) = nullptr;
  Int(WINAPI* FClose)(Int handle) = nullptr;
  Int(WINAPI* FWrite)(Int handle, const char* bytes, Int count) = nullptr;
  Int(WINAPI* FPoll)(Int handle, Int* count) = nullptr;
  Int(WINAPI* FRead)(Int handle, char* buffer, Int capacity, Int* count) = nullptr;
};

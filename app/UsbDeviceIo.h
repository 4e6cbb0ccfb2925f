// Transfers on an open USB device path. Its handles are synchronous and have no time-outs, so the
// only way out of a transfer is for another thread to cancel it.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "toolkit/Handle.h"

constexpr std::size_t DeviceReadSize = 256;

// Blocks until the device answers. Returns the number of bytes read: 0 on failure.
std::size_t ReadDevice(const THandle& device, std::span<char, DeviceReadSize> buffer);

// Empty when the read fails or nothing comes in time.
std::string ReadDeviceWithin(DWORD milliseconds, const THandle& device);
// Whether the device took all of the bytes in time.
bool WriteDeviceWithin(DWORD milliseconds, const THandle& device, std::string_view bytes);

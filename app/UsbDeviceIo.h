// Transfers on an open USB device path. Its handles are synchronous and have no time-outs, so the
// only way out of a transfer is for another thread to cancel it.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "toolkit/Thread.h"

constexpr std::size_t DeviceReadSize = 256;

// Blocks until the device answers. Returns the number of bytes read: 0 on failure.
std::size_t ReadDevice(const THandle& device, std::span<char, DeviceReadSize> buffer);

// Makes the main thread's transfers for it, so that the main thread can put a limit on them.
class TTransferThread final : public TThread {
 public:
  ~TTransferThread() override { Stop(); }

  // Empty when the read fails or nothing comes in time.
  std::string ReadWithin(DWORD milliseconds, const THandle& device);
  // Whether the device took all of the bytes in time.
  bool WriteWithin(DWORD milliseconds, const THandle& device, std::string_view bytes);

 private:
  void Execute() override;
  void RunWithin(DWORD milliseconds, std::function<void()> transfer);

  std::function<void()> FTransfer;
  THandle FDone = NewAutoResetEvent();
};

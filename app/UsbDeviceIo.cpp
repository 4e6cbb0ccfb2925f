/*
 * Makes blocking device transfers and bounds them in time by running each as a closure on a second
 * thread. RunWithin stores the closure, resumes the thread and waits for FDone, which Execute sets
 * once the closure has returned.
 */
#include "app/UsbDeviceIo.h"

#include <array>

std::size_t ReadDevice(const THandle& device, std::span<char, DeviceReadSize> buffer) {
  DWORD read = 0;
  return device && ReadFile(device.get(), buffer.data(), DeviceReadSize, &read, nullptr) ? read : 0;
}

std::string TTransferThread::ReadWithin(DWORD milliseconds, const THandle& device) {
  std::array<char, DeviceReadSize> buffer;
  std::size_t read = 0;
  // The closure refers to locals of this frame, so RunWithin may return only when it has ended.
  RunWithin(milliseconds, [&] { read = ReadDevice(device, buffer); });
  return {buffer.data(), read};
}

bool TTransferThread::WriteWithin(DWORD milliseconds, const THandle& device,
                                  std::string_view bytes) {
  bool complete = false;
  RunWithin(milliseconds, [&] {
    const auto size = static_cast<DWORD>(bytes.size());
    DWORD written = 0;
    // A short write counts as failure.
    complete = WriteFile(device.get(), bytes.data(), size, &written, nullptr) && written == size;
  });
  return complete;
}

void TTransferThread::RunWithin(DWORD milliseconds, std::function<void()> transfer) {
  if (!FDone) return;
  FTransfer = std::move(transfer);
  Resume();
  // Again and again, since there is nothing to cancel until the thread has reached its transfer.
  for (DWORD wait = milliseconds; WaitForSingleObject(FDone.get(), wait) == WAIT_TIMEOUT;
       wait = 1) {
    CancelBlockedIo();
  }
}

void TTransferThread::Execute() {
  for (; !Terminated(); Suspend()) {
    FTransfer();
    SetEvent(FDone.get());
  }
}

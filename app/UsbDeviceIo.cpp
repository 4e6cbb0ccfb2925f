#include "app/UsbDeviceIo.h"

#include <array>

#include "toolkit/Thread.h"

namespace {

void TransferWithin(DWORD milliseconds, const std::function<void()>& transfer) {
  TFunctionThread worker(transfer);
  // Again and again, since a worker that has not reached its transfer yet has nothing to cancel.
  if (!worker.WaitFor(milliseconds)) worker.Stop([&] { worker.CancelBlockedIo(); });
}

}  // namespace

std::size_t ReadDevice(const THandle& device, std::span<char, DeviceReadSize> buffer) {
  DWORD read = 0;
  return device && ReadFile(device.get(), buffer.data(), DeviceReadSize, &read, nullptr) ? read : 0;
}

std::string ReadDeviceWithin(DWORD milliseconds, const THandle& device) {
  std::array<char, DeviceReadSize> buffer;
  std::size_t read = 0;
  TransferWithin(milliseconds, [&] { read = ReadDevice(device, buffer); });
  return {buffer.data(), read};
}

bool WriteDeviceWithin(DWORD milliseconds, const THandle& device, std::string_view bytes) {
  if (!device) return false;
  bool complete = false;
  TransferWithin(milliseconds, [&] {
    const auto size = static_cast<DWORD>(bytes.size());
    DWORD written = 0;
    complete = WriteFile(device.get(), bytes.data(), size, &written, nullptr) && written == size;
  });
  return complete;
}

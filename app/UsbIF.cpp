/*
 * Lists the present device interfaces of one class in a fixed table of paths, and opens a path
 * from that table, or one handed in, as a file. FindDevices has to run before OpenDevice, because
 * the table starts out empty and an empty path is refused.
 */
#include "app/UsbIF.h"

#include <algorithm>
#include <cstddef>
#include <string_view>
#include <vector>

#include "toolkit/Handle.h"

int CUsbIF::FindDevices() {
  DeviceCount = 0;
  const HDEVINFO devices =
      SetupDiGetClassDevsA(&InterfaceGuid, nullptr, nullptr, DIGCF_PRESENT | DIGCF_DEVICEINTERFACE);
  if (devices == INVALID_HANDLE_VALUE) return 0;
  const TOwned<HDEVINFO, SetupDiDestroyDeviceInfoList> owner(devices);

  for (; DeviceCount < SlotCount; ++DeviceCount) {
    SP_DEVICE_INTERFACE_DATA found{.cbSize = sizeof found};
    if (SetupDiEnumDeviceInterfaces(devices, nullptr, &InterfaceGuid, DeviceCount, &found)) {
      FillSlot(DeviceCount, devices, found);
    } else if (GetLastError() == ERROR_NO_MORE_ITEMS) {
      // Only the end of the list stops the scan. After another error the index still counts, so
      // slot numbers keep matching enumeration indexes.
      break;
    }
  }
  return DeviceCount;
}

void CUsbIF::FillSlot(int index, HDEVINFO devices, SP_DEVICE_INTERFACE_DATA& found) {
  using TDetail = SP_DEVICE_INTERFACE_DETAIL_DATA_A;
  DWORD size = 0;
  // Expected to fail: with no buffer it only reports the size needed.
  SetupDiGetDeviceInterfaceDetailA(devices, &found, nullptr, 0, &size, nullptr);
  // The spare record's worth keeps the fixed part inside the buffer and the path terminated.
  std::vector<char> record(size + sizeof(TDetail));
  auto* const detail = reinterpret_cast<TDetail*>(record.data());
  // The API wants the size of the fixed structure here, not of the whole record.
  detail->cbSize = sizeof(TDetail);
  if (!SetupDiGetDeviceInterfaceDetailA(devices, &found, detail, size, nullptr, nullptr)) return;

  const std::string_view path = record.data() + offsetof(TDetail, DevicePath);
  std::ranges::fill(DevicePath[index], '\0');
  // A path of 255 characters still leaves its terminator; one of 256 leaves the slot empty.
  if (path.size() < SlotSize) std::ranges::copy(path, DevicePath[index]);
}

HANDLE CUsbIF::OpenDevice(int index, const char* suffix) const {
  if (index < 0 || index >= SlotCount) return INVALID_HANDLE_VALUE;
  return OpenPath(DevicePath[index], suffix);
}

HANDLE CUsbIF::OpenPath(std::string path, const char* suffix) {
  if (path.empty()) return INVALID_HANDLE_VALUE;
  if (suffix) path.append("\\").append(suffix);
  return CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                     nullptr, OPEN_EXISTING, 0, nullptr);
}

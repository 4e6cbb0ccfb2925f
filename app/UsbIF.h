#pragma once

#include <string>

#include "toolkit/WinApi.h"

// Finds the USB printer-class interfaces that are present, whoever made them, and opens them as
// files. Main thread only.
class CUsbIF {
 public:
  static constexpr int SlotCount = 32;
  static constexpr int SlotSize = 256;

  virtual ~CUsbIF() = default;

  // Rebuilds the table and returns DeviceCount. A slot whose interface could not be looked up keeps
  // its path; one whose path does not fit is emptied, and cannot be opened.
  int FindDevices();

  // For synchronous reading and writing; INVALID_HANDLE_VALUE on failure. A suffix that is not null
  // follows the path after a backslash.
  HANDLE OpenDevice(int index, const char* suffix) const;
  static HANDLE OpenPath(std::string path, const char* suffix);

  char DevicePath[SlotCount][SlotSize] = {};  // by enumeration index
  int DeviceCount = 0;
  // GUID_DEVINTERFACE_USBPRINT
  const GUID InterfaceGuid = {
      0x28D78FAD, 0x5A12, 0x11D1, {0xAE, 0x5B, 0x00, 0x00, 0xF8, 0x03, 0xA8, 0xC2}};

 private:
  void FillSlot(int index, HDEVINFO devices, SP_DEVICE_INTERFACE_DATA& found);
};

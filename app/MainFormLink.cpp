// The link to the cutter. At most one is open, whatever its type.

#include <utility>

#include "app/MainForm.h"

namespace {

// After opening, closing and writing to a COM port.
constexpr DWORD SerialPause = 20;
constexpr DWORD DeviceWriteLimit = 3000;

}  // namespace

bool TMainForm_::OpenLink() {
  AwaitReply();  // until then the reader uses the old link
  CloseLink();
  FLeftovers = true;
  switch (FLinkType) {
    case ltSerial: return OpenSerialLink();
    case ltUsbLibrary:
      FUsbHandle = FUsbLibrary.Open(ChosenLibraryDevice());
      return FUsbHandle != CUsbLibrary::NoDevice;
    case ltUsbDevice: return OpenDeviceLink();
  }
  return false;
}

bool TMainForm_::OpenSerialLink() {
  Comm2->SetDeviceName(R"(\\.\)" + FChosenText);
  try {
    Comm2->Open();
  } catch (...) {
    Comm2->Close();  // it may be open, but without its line settings
    throw;
  }
  if (!ModemLinesActive()) {
    Comm2->Close();
    BuUpdate->SetEnabled(false);
    BuKVSIIUpdate->SetEnabled(false);
    return false;
  }
  Sleep(SerialPause);
  return true;
}

bool TMainForm_::ModemLinesActive() const {
  bool active = false;
  for (const int line : {2, 1, 3, 4}) active |= Comm2->GetModemState(line);  // DSR, CTS, ring, RLSD
  return active;
}

bool TMainForm_::OpenDeviceLink() {
  // A handle each way, since a write would queue behind a blocked read on the same one.
  THandle readSide = OwnFile(CUsbIF::OpenPath(FChosenDevicePath, ""));
  THandle writeSide = OwnFile(CUsbIF::OpenPath(FChosenDevicePath, ""));
  if (!readSide || !writeSide) return false;
  FReadHandle = std::move(readSide);
  FWriteHandle = std::move(writeSide);
  return true;
}

void TMainForm_::CloseLink() {
  if (Comm2->Enabled()) {
    Comm2->Close();
    Sleep(SerialPause);
  }
  FUsbLibrary.Close(std::exchange(FUsbHandle, CUsbLibrary::NoDevice));
  FReadHandle.reset();
  FWriteHandle.reset();
}

// Raises ENoMachine unless all of the bytes went out, so an action stops at its first failed write.
void TMainForm_::WriteLink(std::string_view bytes) {
  if (!TryWriteLink(bytes)) throw ENoMachine();
}

bool TMainForm_::TryWriteLink(std::string_view bytes) {
  switch (FLinkType) {
    case ltSerial: {
      const int written = Comm2->Write(bytes.data(), static_cast<DWORD>(bytes.size()));
      Sleep(SerialPause);
      return written == std::ssize(bytes);
    }
    case ltUsbLibrary: return FUsbLibrary.Write(FUsbHandle, bytes);
    case ltUsbDevice:
      return FWriteHandle && Transfers().WriteWithin(DeviceWriteLimit, FWriteHandle, bytes);
  }
  return false;
}

// Started at its first use, since only a device path needs it.
TTransferThread& TMainForm_::Transfers() { return FTransfers ? *FTransfers : FTransfers.emplace(); }

// The connection list: which cutters can be reached, and which one the operator chose.

#include <algorithm>
#include <charconv>

#include "app/MainForm.h"
#include "cutter/Replies.h"
#include "toolkit/Application.h"

namespace {

const std::string LibraryEntry = "ZQV USB";

// A probe takes at most ProbeLimit in all: the write, the pause and the read.
constexpr DWORD ProbeLimit = 1000;
constexpr DWORD ProbePause = 100;

std::string ProbeModelName(TTransferThread& transfers, const THandle& readSide,
                           const THandle& writeSide) {
  const ULONGLONG deadline = GetTickCount64() + ProbeLimit;
  transfers.WriteWithin(ProbeLimit - ProbePause, writeSide, cutter::ProbeText());
  Sleep(ProbePause);
  const auto timeLeft = static_cast<DWORD>(deadline - std::min(deadline, GetTickCount64()));
  return cutter::ProbedModelName(transfers.ReadWithin(timeLeft, readSide));
}

std::optional<std::string> RegistryText(HKEY key, DWORD index, DWORD longestName,
                                        DWORD longestData) {
  char name[260];
  BYTE data[440];
  DWORD nameSize = std::min<DWORD>(longestName + 1, sizeof name);
  DWORD dataSize = std::min<DWORD>(longestData + 1, sizeof data);
  if (RegEnumValueA(key, index, name, &nameSize, nullptr, nullptr, data, &dataSize) !=
      ERROR_SUCCESS) {
    return std::nullopt;
  }
  return std::string(data, std::find(data, data + dataSize, 0));
}

bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

}  // namespace

void TMainForm_::CBConnectsDropDown(TObject*) { RefreshConnections(); }

void TMainForm_::RefreshConnections() {
  CBConnects->SetItems({});
  FConnections.clear();
  ScanUsbDevices();
  ListComPorts();
  ListLibraryDevices();

  std::vector<std::string> entries;
  for (const TConnection& connection : FConnections) entries.push_back(connection.Text);
  CBConnects->SetItems(entries);
}

void TMainForm_::ScanUsbDevices() {
  const int count = FUsbIF.FindDevices();
  for (int slot = 0; slot < count; ++slot) {
    const THandle readSide = OwnFile(FUsbIF.OpenDevice(slot, ""));
    if (!readSide) Application.ShowMessage("Error Read Handle");
    const THandle writeSide = OwnFile(FUsbIF.OpenDevice(slot, ""));
    if (!writeSide) {
      Application.ShowMessage("Error Write Handle");
      continue;
    }
    if (FReadHandle) {
      // This may be the linked device, and neither exchange may get the other's answer.
      AwaitReply();
      DropLeftovers();
    }
    FConnections.push_back(
        {ltUsbDevice, ProbeModelName(Transfers(), readSide, writeSide), FUsbIF.DevicePath[slot]});
  }
}

void TMainForm_::ListComPorts() {
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, R"(HARDWARE\DEVICEMAP\SERIALCOMM)", 0, KEY_READ, &key) !=
      ERROR_SUCCESS) {
    return;
  }
  const TOwned<HKEY, RegCloseKey> owner(key);
  DWORD count = 0, longestName = 0, longestData = 0;
  if (RegQueryInfoKeyA(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &count,
                       &longestName, &longestData, nullptr, nullptr) != ERROR_SUCCESS) {
    return;
  }
  for (DWORD index = 0; index < count; ++index) {
    if (const auto port = RegistryText(key, index, longestName, longestData)) {
      FConnections.push_back({ltSerial, *port});
    }
  }
}

void TMainForm_::ListLibraryDevices() {
  for (int number = 0; number < CUsbLibrary::DeviceCount; ++number) {
    const std::int32_t handle = FUsbLibrary.Open(number);
    if (handle == CUsbLibrary::NoDevice) continue;
    FConnections.push_back({ltUsbLibrary, LibraryEntry + std::to_string(number)});
    FUsbLibrary.Close(handle);
  }
}

void TMainForm_::CBConnectsChange(TObject*) {
  FChosenText = CBConnects->Text();
  FChosenDevicePath.clear();
  if (const int index = CBConnects->ItemIndex(); index >= 0) {
    FLinkType = FConnections.at(index).Type;
    FChosenDevicePath = FConnections.at(index).DevicePath;
  } else if (Contains(FChosenText, "COM")) {
    FLinkType = ltSerial;
  } else if (Contains(FChosenText, LibraryEntry)) {
    FLinkType = ltUsbLibrary;
  }
  BuConnect->SetEnabled(true);
}

// The number that follows the library's name in the chosen text; -1 when there is none.
int TMainForm_::ChosenLibraryDevice() const {
  const std::size_t name = FChosenText.find(LibraryEntry);
  if (name == std::string::npos) return -1;
  int number = -1;
  std::from_chars(FChosenText.data() + name + LibraryEntry.size(),
                  FChosenText.data() + FChosenText.size(), number);
  return number;
}

// The serial-port key, the printer-class interfaces and the USB transfer library.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <utility>

#include "tests/standin/Machine.h"

using namespace standin;

namespace {

constexpr DWORD BufferTooSmall = 122, MoreData = 234;
constexpr std::string_view PortValueName = R"(\Device\Serial0)";

// A library handle is a position among the machine's objects.
TDevice* LibraryDevice(int handle) {
  const TKernelObject& object = Machine().Objects.at(handle);
  // A closed or foreign handle is recorded as a test failure, but the call still goes on with the
  // object's device.
  EXPECT_TRUE(object.Open && object.Kind == "library device") << "bad library handle";
  return object.Device;
}

// The handle returned is the position of the object just added at the end of the list. An unknown
// or unplugged device gives -1.
int LibraryOpen(int number) {
  const TSystemCall call;
  Machine().Enter("LibraryOpen", std::to_string(number));
  const auto found = Machine().Library.Devices.find(number);
  if (found == Machine().Library.Devices.end() || found->second.Unplugged) return -1;
  Machine().NewHandle("library device", &found->second);
  return static_cast<int>(Machine().Objects.size() - 1);
}

int LibraryClose(int handle) {
  const TSystemCall call;
  Machine().Enter("LibraryClose");
  return Machine().Release(&Machine().Objects.at(handle), "library device");
}

int LibraryWrite(int handle, const char* bytes, int count) {
  const TSystemCall call;
  Machine().Enter("LibraryWrite");
  TDevice& device = *LibraryDevice(handle);
  // Runs before the state is looked at, so a test can unplug the device in the middle of a write.
  // Success, 0, needs every byte to be accepted; a partial write gives -1.
  Fire(device.BeforeWrite);
  return !device.Unplugged && std::cmp_equal(device.Accept(std::string(bytes, count)), count) ? 0
                                                                                              : -1;
}

int LibraryPoll(int handle, int*) {
  const TSystemCall call;
  Machine().Enter("LibraryPoll");
  const TDevice& device = *LibraryDevice(handle);
  return device.Unplugged || device.Messages.empty() ? -1 : 0;
}

int LibraryRead(int handle, char* buffer, int capacity, int* count) {
  const TSystemCall call;
  EXPECT_EQ(capacity, 128);
  // The outcome is kept until the end because the count is filled in even when the call fails. The
  // argument of value_or is evaluated in any case, so a waiting message is taken even if
  // ReportedCount replaces its length.
  const bool succeeds = Machine().Enter("LibraryRead");
  *count = Machine().Library.ReportedCount.value_or(LibraryDevice(handle)->Take(buffer, capacity));
  return succeeds ? 0 : -1;
}

}  // namespace

HMODULE LoadLibraryExA(const char* name, HANDLE, DWORD flags) {
  EXPECT_STREQ(name, "RAVLINK.DLL");
  // 0xA00 combines LOAD_LIBRARY_SEARCH_APPLICATION_DIR, 0x200, and LOAD_LIBRARY_SEARCH_SYSTEM32,
  // 0x800.
  EXPECT_EQ(flags, 0xA00u) << "only the program's folder and the system folder may be searched";
  Machine().Enter("LoadLibraryExA");
  return Machine().Library.Installed ? Machine().NewHandle("module") : nullptr;
}

FARPROC GetProcAddress(HMODULE, const char* nameOrOrdinal) {
  // Functions are requested by ordinal, which Windows passes as a small number in place of the
  // name pointer.
  const auto ordinal = static_cast<int>(reinterpret_cast<std::uintptr_t>(nameOrOrdinal));
  // The ordinal a test declares missing is turned into 0 and so falls through to the null result.
  switch (ordinal == Machine().Library.MissingOrdinal ? 0 : ordinal) {
    case 2: return reinterpret_cast<FARPROC>(LibraryWrite);
    case 3: return reinterpret_cast<FARPROC>(LibraryRead);
    case 4: return reinterpret_cast<FARPROC>(LibraryClose);
    case 8: return reinterpret_cast<FARPROC>(LibraryPoll);
    case 9: return reinterpret_cast<FARPROC>(LibraryOpen);
    default: return nullptr;
  }
}

BOOL FreeLibrary(HMODULE module) { return Machine().Release(module, "module"); }

LONG RegOpenKeyExA(HKEY root, const char* path, DWORD, DWORD access, HKEY* key) {
  EXPECT_EQ(access, KEY_READ);
  // Without a PortRegistry the key itself does not exist, which differs from a key with no values.
  if (root != HKEY_LOCAL_MACHINE || path != std::string(R"(HARDWARE\DEVICEMAP\SERIALCOMM)") ||
      !Machine().PortRegistry) {
    return FileNotFound;
  }
  *key = Machine().NewHandle("registry key");
  return ERROR_SUCCESS;
}

// The name length reported leaves out the terminating zero, so the caller has to add one before
// calling RegEnumValueA.
LONG RegQueryInfoKeyA(HKEY, char*, DWORD*, DWORD*, DWORD*, DWORD*, DWORD*, DWORD* values,
                      DWORD* longestName, DWORD* longestData, DWORD*, void*) {
  // Registry functions return their error code directly, so the code is fetched and handed back.
  if (!Machine().Enter("RegQueryInfoKeyA")) return GetLastError();
  *values = static_cast<DWORD>(Machine().PortRegistry->size());
  *longestName = PortValueName.size();
  *longestData = 0;
  for (const std::string& data : *Machine().PortRegistry) {
    *longestData = std::max<DWORD>(*longestData, data.size());
  }
  return ERROR_SUCCESS;
}

// The data is stored as the test gave it: with or without a terminating zero.
LONG RegEnumValueA(HKEY, DWORD index, char* name, DWORD* nameSize, DWORD*, DWORD*, BYTE* data,
                   DWORD* dataSize) {
  const std::string& value = Machine().PortRegistry->at(index);
  // The name needs room for its terminating zero, 16 bytes for these 15 characters; the data needs
  // just its own length.
  if (*nameSize <= PortValueName.size() || *dataSize < value.size()) return MoreData;
  // Fills the whole buffer first, so a caller that relies on a terminating zero the value lacks
  // reads question marks and not a lucky zero.
  std::memset(data, '?', *dataSize);
  std::memcpy(name, PortValueName.data(), PortValueName.size() + 1);
  std::memcpy(data, value.data(), value.size());
  *dataSize = static_cast<DWORD>(value.size());
  return ERROR_SUCCESS;
}

// Release reports success as true, while the registry's success code is 0, hence the negation.
LONG RegCloseKey(HKEY key) { return !Machine().Release(key, "registry key"); }

HDEVINFO SetupDiGetClassDevsA(const GUID*, const char*, void*, DWORD flags) {
  // 0x12 is DIGCF_PRESENT, 0x02, with DIGCF_DEVICEINTERFACE, 0x10.
  EXPECT_EQ(flags, 0x12u);
  if (!Machine().Enter("SetupDiGetClassDevsA")) return INVALID_HANDLE_VALUE;
  return Machine().NewHandle("device set");
}

BOOL SetupDiEnumDeviceInterfaces(HDEVINFO, void*, const GUID*, DWORD index,
                                 SP_DEVICE_INTERFACE_DATA* found) {
  if (!Machine().Enter("SetupDiEnumDeviceInterfaces")) return FALSE;
  // As in Windows, the caller must fill in cbSize before the call.
  if (found->cbSize != sizeof *found) return Refuse(InvalidParameter);
  for (TPrinter& printer : Machine().Printers) {
    // The index counts down on plugged printers alone, since the first test short-circuits. With
    // the second of three unplugged, index 1 finds the third.
    if (printer.Unplugged || index-- > 0) continue;
    // The printer's address travels in Reserved, and SetupDiGetDeviceInterfaceDetailA reads it
    // back from there, so the printer must stay in place between the two calls.
    found->Reserved = reinterpret_cast<std::uintptr_t>(&printer);
    return TRUE;
  }
  // This error marks the normal end of the caller's enumeration.
  return Refuse(ERROR_NO_MORE_ITEMS);
}

BOOL SetupDiGetDeviceInterfaceDetailA(HDEVINFO, SP_DEVICE_INTERFACE_DATA* found,
                                      SP_DEVICE_INTERFACE_DETAIL_DATA_A* detail, DWORD size,
                                      DWORD* neededSize, void*) {
  if (!Machine().Enter("SetupDiGetDeviceInterfaceDetailA")) return FALSE;
  const std::string& path = reinterpret_cast<TPrinter*>(found->Reserved)->Path;
  constexpr DWORD PathOffset = offsetof(SP_DEVICE_INTERFACE_DETAIL_DATA_A, DevicePath);
  const auto needed = static_cast<DWORD>(PathOffset + path.size() + 1);
  // Reported before the size check, so a first call with size 0 fails but learns how much to
  // allocate. The detail pointer is not touched until the size is sufficient and may be null on
  // that call.
  if (neededSize) *neededSize = needed;
  if (size < needed) return Refuse(BufferTooSmall);
  // cbSize is the size of the fixed structure, not of the larger buffer allocated for the path.
  if (detail->cbSize != sizeof *detail) return Refuse(InvalidParameter);
  std::memcpy(reinterpret_cast<char*>(detail) + PathOffset, path.c_str(), path.size() + 1);
  return TRUE;
}

BOOL SetupDiDestroyDeviceInfoList(HDEVINFO set) { return Machine().Release(set, "device set"); }

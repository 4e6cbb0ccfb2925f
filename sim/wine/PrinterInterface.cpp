/*
 * Leads a program that looks for USB printers to a named pipe. This takes a symbolic link from the
 * interface's device path to the pipe, a device registered with the setup API, and a registry
 * value that says whether the interface is present. The constructor sets them up in that order.
 * The destructor clears the value and then drops the link, while the registration stays.
 */
#include "sim/wine/PrinterInterface.h"

#include <setupapi.h>
#include <winternl.h>

extern "C" NTSTATUS NTAPI NtCreateSymbolicLinkObject(HANDLE* link, ACCESS_MASK access,
                                                     OBJECT_ATTRIBUTES* name,
                                                     UNICODE_STRING* target);

namespace sim {
namespace {

constexpr GUID PrinterClass = {
    0x28D78FAD, 0x5A12, 0x11D1, {0xAE, 0x5B, 0x00, 0x00, 0xF8, 0x03, 0xA8, 0xC2}};
// The same GUID as PrinterClass, in text; the two must agree.
const std::string ClassText = "{28D78FAD-5A12-11D1-AE5B-0000F803A8C2}";

constexpr const char* InstanceId = R"(USB\SIMULATED_CUTTER\1)";
// InstanceId with # for each backslash, then the class. Both the link and the registry key are
// built from it, so it must keep in step with InstanceId.
const std::string InterfaceName = "USB#SIMULATED_CUTTER#1#" + ClassText;

// The registration outlives the process, so the device may well be there already.
void RegisterInterface() {
  const std::unique_ptr<void, decltype(&SetupDiDestroyDeviceInfoList)> owner(
      SetupDiCreateDeviceInfoList(&PrinterClass, nullptr), SetupDiDestroyDeviceInfoList);
  const HDEVINFO devices = owner.get();
  SP_DEVINFO_DATA device{.cbSize = sizeof device};
  if (!SetupDiCreateDeviceInfoA(devices, InstanceId, &PrinterClass, nullptr, nullptr, 0, &device)) {
    return Require(GetLastError() == ERROR_DEVINST_ALREADY_EXISTS, "creating the device");
  }
  Require(SetupDiRegisterDeviceInfo(devices, &device, 0, nullptr, nullptr, nullptr) &&
              SetupDiCreateDeviceInterfaceA(devices, &device, &PrinterClass, nullptr, 0, nullptr),
          "registering the device");
}

bool SetPresent(DWORD present) {
  const std::string path = R"(System\CurrentControlSet\Control\DeviceClasses\)" + ClassText +
                           R"(\##?#)" + InterfaceName + R"(\#\Control)";
  HKEY key = nullptr;
  // A volatile key is not saved to disk, so a mark left by a killed run does not last for good.
  if (RegCreateKeyExA(HKEY_LOCAL_MACHINE, path.c_str(), 0, nullptr, REG_OPTION_VOLATILE, KEY_WRITE,
                      nullptr, &key, nullptr) != ERROR_SUCCESS) {
    // Reported rather than thrown, because the destructor calls this too.
    return false;
  }
  const LSTATUS result = RegSetValueExA(key, "Linked", 0, REG_DWORD,
                                        reinterpret_cast<BYTE*>(&present), sizeof present);
  RegCloseKey(key);
  return result == ERROR_SUCCESS;
}

// DefineDosDevice would be simpler, but crashes on a name this long.
TKernelObject CreateLink(const std::string& from, const std::string& to) {
  // UNICODE_STRING only points at its text, so the wide copies must live until the link is made.
  const std::wstring wideFrom(from.begin(), from.end()), wideTo(to.begin(), to.end());
  UNICODE_STRING name, target;
  RtlInitUnicodeString(&name, wideFrom.c_str());
  RtlInitUnicodeString(&target, wideTo.c_str());
  OBJECT_ATTRIBUTES attributes{
      .Length = sizeof attributes, .ObjectName = &name, .Attributes = OBJ_CASE_INSENSITIVE};
  HANDLE link = nullptr;
  // The native call returns a status instead of setting the last error; storing it lets Own report
  // it.
  SetLastError(
      RtlNtStatusToDosError(NtCreateSymbolicLinkObject(&link, GENERIC_ALL, &attributes, &target)));
  return Own(link, "linking the device path");
}

}  // namespace

TPrinterInterface::TPrinterInterface(const std::string& pipeName)
    : FLink(CreateLink(R"(\??\)" + InterfaceName, R"(\Device\NamedPipe\)" + pipeName)) {
  RegisterInterface();
  Require(SetPresent(1), "marking the interface present");
}

TPrinterInterface::~TPrinterInterface() { SetPresent(0); }

}  // namespace sim

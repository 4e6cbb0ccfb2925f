/*
 * Starts a program, waits for it and ends it, keeping the process handle and closing the thread
 * handle at once.
 */
#include "sim/wine/Process.h"

namespace sim {

PROCESS_INFORMATION TProcess::Start(const std::string& path) {
  STARTUPINFOA startup{.cb = sizeof startup};
  PROCESS_INFORMATION started{};
  Require(CreateProcessA(path.c_str(), nullptr, nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                         &startup, &started),
          "starting " + path);
  return started;
}

TProcess::TProcess(const PROCESS_INFORMATION& started)
    : FId(started.dwProcessId), FProcess(started.hProcess, CloseHandle) {
  CloseHandle(started.hThread);
}

TProcess::~TProcess() {
  // The call only starts the termination, so the wait makes sure that the process is gone.
  if (TerminateProcess(Handle(), 1)) WaitForSingleObject(Handle(), INFINITE);
}

std::optional<DWORD> TProcess::AwaitExitCode(DWORD milliseconds) const {
  // Waiting first means that the code read below is a final one, not the mark of a running
  // process.
  if (WaitForSingleObject(Handle(), milliseconds) != WAIT_OBJECT_0) return std::nullopt;
  DWORD code = 0;
  Require(GetExitCodeProcess(Handle(), &code), "reading the exit code");
  return code;
}

}  // namespace sim

#pragma once

#include <optional>

#include "sim/wine/System.h"

namespace sim {

// A running program, which is killed if it outlasts this object.
class TProcess {
 public:
  explicit TProcess(const std::string& path) : TProcess(Start(path)) {}
  ~TProcess();

  DWORD Id() const { return FId; }
  HANDLE Handle() const { return FProcess.get(); }

  // Empty when the program is still running after that long.
  std::optional<DWORD> AwaitExitCode(DWORD milliseconds) const;

 private:
  explicit TProcess(const PROCESS_INFORMATION& started);

  static PROCESS_INFORMATION Start(const std::string& path);

  DWORD FId;
  TKernelObject FProcess;
};

}  // namespace sim

// The three ways in which a simulated cutter meets the unmodified program under Wine. `./dev` has
// prepared the prefix: a null-modem cable on COM7, and the stand-in library in the system folder.
// Each attachment serves its cutter until it is destroyed, which unplugs it.
#pragma once

#include <memory>

#include "sim/Cutter.h"

namespace sim {

constexpr const char* SerialPortName = "COM7";

class TAttachment {
 public:
  virtual ~TAttachment() = default;
};

std::unique_ptr<TAttachment> AttachToSerialPort(TCutter& cutter);
std::unique_ptr<TAttachment> AttachToLibrary(TCutter& cutter, int deviceNumber);
std::unique_ptr<TAttachment> AttachAsPrinter(TCutter& cutter);

}  // namespace sim

#pragma once

#include "sim/wine/System.h"

namespace sim {

// Makes Wine list a USB printer-class interface whose path opens a named pipe. The interface is
// present for as long as this object lasts.
class TPrinterInterface {
 public:
  explicit TPrinterInterface(const std::string& pipeName);
  ~TPrinterInterface();

 private:
  TKernelObject FLink;
};

}  // namespace sim

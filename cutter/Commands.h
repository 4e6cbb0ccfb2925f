// The vocabulary of the cutter's protocol. No text carries a terminator of its own.
#pragma once

#include <cstdint>
#include <string>

enum TCommandId : std::int32_t {
  cmdHardClip = 1,
  cmdReadSettings = 2,
  cmdReadIdent = 3,
  cmdTestSquare = 4,
  cmdCalibrate = 5,
  cmdCalibrateAlias = 6,
  cmdReadScale = 7,
  cmdReadSensor = 17,
};

namespace cutter {

// Ends every group of instructions that changes what the cutter stores.
constexpr const char* ClosingInstruction = "\x1B.C1;0;:";

// Null for a command that is not answered.
constexpr const char* QueryText(TCommandId id) {
  switch (id) {
    case cmdHardClip: return "OH;";
    case cmdReadSettings: return "\x1B.R1:";
    case cmdReadScale: return "\x1B.R3:";
    case cmdReadIdent: return "\x1B.R4:";
    case cmdReadSensor: return "\x1B.R5:";
    default: return nullptr;
  }
}

// What a USB printer-class device is sent to find out which cutter, if any, it is.
inline std::string ProbeText() { return std::string(QueryText(cmdReadIdent)) + "\r\n"; }

inline std::string DeviceControl(const std::string& name, std::int32_t first, std::int32_t second) {
  return "\x1B." + name + ";" + std::to_string(first) + ";" + std::to_string(second) + ":";
}

}  // namespace cutter

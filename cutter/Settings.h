// From the codes that the cutter reports to positions in the setting lists, and from those to the
// instructions that store them. A position of -1 is "no item".
#pragma once

#include <string>
#include <vector>

namespace cutter {

// In micrometres, by position in the blade-offset list.
constexpr double BladeOffsets[] = {0, 175, 250, 275, 300, 500, 750, 1000};

// The smallest listed offset that is not below the value; only an exact 0 is the first.
int BladeOffsetIndex(double micrometres);
int WeightIndex(double speed);
int QualityIndex(double code);
int MediaIndex(double code);
// A reading cut to a whole number, and held to the range of an int.
int WholePart(double reading);

struct TSettings {
  int BladeOffset, Weight, Quality, Smooth, Unroll, Media;  // list positions
  int Force;                                                // g
};

// Each instruction is to be a write of its own.
std::vector<std::string> SettingsInstructions(const TSettings& settings, bool knownModel);

}  // namespace cutter

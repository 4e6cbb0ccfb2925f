// The KVS offsets, which the cutter keeps in plotter units: 0.025 mm, shown also as 0.001 inch.
#pragma once

#include <cstdint>
#include <string>

#include "cutter/Units.h"

namespace cutter {

struct TKvsOffsets {
  std::int32_t X, Y;
};

std::string KvsOffsetText(double plotterUnits, TUnit unit);
std::string NoAdjustmentText(TUnit unit);

// Each text counts for the whole plotter units in it, taken exactly from its decimal digits.
TKvsOffsets AdjustedKvsOffsets(const TAxisTexts& adjustment, const TAxisTexts& current, TUnit unit);

// To be followed by the closing instruction.
std::string KvsInstruction(const TKvsOffsets& offsets);

}  // namespace cutter

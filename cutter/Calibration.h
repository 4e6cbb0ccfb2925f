// The scale calibration: plot a square, measure it, correct the scale. Sizes come as the operator
// typed them, and an error names the text at fault.
#pragma once

#include <string>

#include "cutter/Units.h"

namespace cutter {

// What the four sizes start as.
std::string DefaultSizeText(TUnit unit);

// Plots a rectangle that starts and ends at the blade's position.
std::string TestSquare(const TAxisTexts& size, TUnit unit);

// Whether the test size over the measured size lies strictly between 0.95 and 1.05 on both axes.
bool WithinTolerance(const TAxisTexts& test, const TAxisTexts& measured);

// Stores scale x measured / test for each axis.
std::string ScaleCorrection(const TAxisTexts& test, const TAxisTexts& measured, double scaleX,
                            double scaleY);

}  // namespace cutter

// Readings as texts in either unit system. The arithmetic is in extended precision, in the order
// written: the last digit of a caption depends on both.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace cutter {

enum class TUnit { Metric, Inch };

// A length for each axis, as the window shows it.
struct TAxisTexts {
  std::string X, Y;
};

constexpr int PlotterUnitsPerMm = 40;
constexpr long double MmPerPlotterUnit = 0.025L;
// For the test square. A double on purpose: see TestSquare.
constexpr double MmPerInch = 25.4;
// Blade and KVS offsets are kept in round figures by taking an inch as 25 mm.
constexpr int OffsetMmPerInch = 25;

const char* LengthUnitName(TUnit unit);
const char* ForceUnitName(TUnit unit);

// Inches are cut, not rounded, to hundredths and lose their sign.
std::string PaperSizeText(double mm, TUnit unit);
std::string ForceText(int grams, TUnit unit);

// A blade or KVS offset, from millimetres.
double OffsetIn(TUnit unit, long double mm);

// The blade offsets that the cutter knows. A position in the list is the code that it is sent.
std::vector<std::string> BladeOffsetItems(TUnit unit);
std::string BladeOffsetText(double micrometres, TUnit unit);
double BladeOffsetMicrometres(std::string_view text, TUnit unit);
// A blade or KVS offset written in the other unit, written in `unit`.
std::string ConvertOffsetText(std::string_view text, TUnit unit);

}  // namespace cutter

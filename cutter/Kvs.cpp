#include "cutter/Kvs.h"

#include <algorithm>

#include "cutter/Commands.h"
#include "toolkit/Numbers.h"

namespace cutter {
namespace {

// More digits than any 32-bit count needs, and few enough for 64 bits.
constexpr std::int64_t MostDigits = 18;

// The whole thousandths in a number's size, cut to MostDigits.
std::int64_t Thousandths(const TDecimal& number) {
  const std::int64_t digits = std::ssize(number.Digits) + number.Exponent + 3;
  std::string whole = number.Digits;
  whole.resize(std::clamp<std::int64_t>(digits, 0, MostDigits), '0');
  return std::stoll("0" + whole);
}

// No binary fraction is involved, in which 0.175 mm could fall short of its 7 units.
std::int32_t PlotterUnits(const std::string& text, TUnit unit) {
  const TDecimal number = StrToDecimal(text);
  const int unitsPerWhole = PlotterUnitsPerMm * (unit == TUnit::Inch ? OffsetMmPerInch : 1);
  const std::int64_t units = Thousandths(number) / (1000 / unitsPerWhole);
  return TruncateToInteger(number.Negative ? -units : units, text);
}

}  // namespace

std::string KvsOffsetText(double plotterUnits, TUnit unit) {
  return FloatToStr(OffsetIn(unit, plotterUnits * MmPerPlotterUnit));
}

std::string NoAdjustmentText(TUnit unit) {
  return FormatFloat(unit == TUnit::Inch ? "0.000" : "0.0", 0);
}

TKvsOffsets AdjustedKvsOffsets(const TAxisTexts& adjustment, const TAxisTexts& current,
                               TUnit unit) {
  const std::int64_t byX = PlotterUnits(adjustment.X, unit);
  const std::int64_t byY = PlotterUnits(adjustment.Y, unit);
  const std::int64_t fromX = PlotterUnits(current.X, unit);
  const std::int64_t fromY = PlotterUnits(current.Y, unit);
  return {TruncateToInteger(fromX + byX, current.X + " + " + adjustment.X),
          TruncateToInteger(fromY + byY, current.Y + " + " + adjustment.Y)};
}

std::string KvsInstruction(const TKvsOffsets& offsets) {
  return DeviceControl("D6", offsets.X, offsets.Y);
}

}  // namespace cutter

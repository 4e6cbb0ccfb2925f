/*
 * Converts stored metric values to display texts and typed offsets back. Paper sizes and forces
 * use true conversion factors and, for inch units, go through whole hundredths; offsets use the
 * round inch and are not cut that way. The arithmetic stays in long double until a narrowing to
 * double at the end.
 */
#include "cutter/Units.h"

#include <cmath>

#include "cutter/Settings.h"
#include "toolkit/Numbers.h"

namespace cutter {
namespace {

// Neither is the nearest to its reciprocal. With 1 / 25.4L, 228.6 mm would read 8.99 inches.
constexpr long double InchesPerMm = 0.039370078740157482516L;
constexpr long double OuncesPerGram = 0.035273368606701938267L;

// The reciprocal of OffsetMmPerInch, so the two change together: 3 mm reads 0.12.
constexpr long double OffsetInchesPerMm = 0.04L;

std::string HundredthsText(long double hundredths) {
  return FloatToStr(static_cast<double>(std::fabs(hundredths) * 0.01L));
}

double BladeOffsetIn(TUnit unit, double micrometres) {
  return OffsetIn(unit, micrometres * 0.001L);
}

}  // namespace

const char* LengthUnitName(TUnit unit) { return unit == TUnit::Inch ? "Inch" : "mm"; }

const char* ForceUnitName(TUnit unit) { return unit == TUnit::Inch ? "oz" : "g"; }

std::string PaperSizeText(double mm, TUnit unit) {
  if (unit == TUnit::Metric) return FloatToStr(mm);
  // 610 mm is 24.0157 inches and reads 24.01.
  return HundredthsText(std::trunc(mm * InchesPerMm * 100));
}

std::string ForceText(int grams, TUnit unit) {
  if (unit == TUnit::Metric) return std::to_string(grams);
  // No force that can be set lies near enough to a half for the precision to matter.
  return HundredthsText(std::round(grams * OuncesPerGram * 100));
}

double OffsetIn(TUnit unit, long double mm) {
  return static_cast<double>(unit == TUnit::Inch ? mm * OffsetInchesPerMm : mm);
}

std::vector<std::string> BladeOffsetItems(TUnit unit) {
  std::vector<std::string> items;
  for (const double offset : BladeOffsets) {
    // The entry 250 reads 0.250 in metric and 0.010 in inches.
    items.push_back(FormatFloat("0.000", BladeOffsetIn(unit, offset)));
  }
  return items;
}

std::string BladeOffsetText(double micrometres, TUnit unit) {
  return FloatToStr(BladeOffsetIn(unit, micrometres));
}

double BladeOffsetMicrometres(std::string_view text, TUnit unit) {
  const long double thousandths = StrToFloat(text) * 1000;
  // 0.01 inch is 10 thousandths, and times 25 that is 250 micrometres.
  return NarrowToDouble(unit == TUnit::Inch ? thousandths * OffsetMmPerInch : thousandths, text);
}

std::string ConvertOffsetText(std::string_view text, TUnit unit) {
  // The text is in the unit that was not asked for: 0.5 mm becomes 0.02 when `unit` is Inch.
  const long double factor = unit == TUnit::Inch ? OffsetInchesPerMm : OffsetMmPerInch;
  return FloatToStr(NarrowToDouble(StrToFloat(text) * factor, text));
}

}  // namespace cutter

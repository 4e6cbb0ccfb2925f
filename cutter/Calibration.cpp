/*
 * Turns the sizes an operator types into the instructions of a scale calibration. TestSquare draws
 * the wanted size; once the plot is measured, WithinTolerance tells whether the result is near
 * enough, and ScaleCorrection multiplies the present scales by measured over test. Nothing is
 * remembered between the steps: the caller passes the texts and scales each time and makes the
 * tolerance check itself, since ScaleCorrection does not.
 */
#include "cutter/Calibration.h"

#include <algorithm>

#include "cutter/Commands.h"
#include "toolkit/Exception.h"
#include "toolkit/Numbers.h"

namespace cutter {
namespace {

constexpr double DefaultSizeMm = 500;

std::string PlotterUnits(const std::string& text, TUnit unit) {
  const long double size = StrToFloat(text);
  // TestSquare puts a minus sign before these texts for the way back, so a negative size would
  // give "--".
  if (size < 0) throw EConvertError("'" + text + "' is not a valid size: it must not be negative");
  // The double 25.4 falls just short, so whole inches come out one unit less: 1 inch is 1015.
  const long double units = size * PlotterUnitsPerMm * (unit == TUnit::Inch ? MmPerInch : 1);
  return std::to_string(TruncateToInteger(units, text));
}

double Size(const std::string& text) { return static_cast<double>(StrToFloat(text)); }

double Ratio(double test, double measured) {
  // Tested first, so a test size of 0 gives 0, which is out of band, even when the measured size
  // is 0 as well.
  if (test == 0) return 0;
  if (measured == 0) throw Exception("Floating point division by zero");
  return test / measured;
}

bool InBand(double ratio) { return ratio > 0.95 && ratio < 1.05; }

std::int32_t CorrectedScale(const std::string& test, const std::string& measured, double scale) {
  // Extended precision matters here: in doubles, 500.5 / 500 * 10000 truncates to 10009.
  const long double measuredSize = StrToFloat(measured);
  return TruncateToInteger(measuredSize / StrToFloat(test) * scale,
                           measured + " / " + test + " * " + FloatToStr(scale));
}

}  // namespace

// The 500 mm come out as "500.0", or as "19.685" in inches.
std::string DefaultSizeText(TUnit unit) {
  return unit == TUnit::Inch ? FormatFloat("0.000", DefaultSizeMm / MmPerInch)
                             : FormatFloat("0.0", DefaultSizeMm);
}

std::string TestSquare(const TAxisTexts& size, TUnit unit) {
  const std::string x = PlotterUnits(size.X, unit);
  const std::string y = PlotterUnits(size.Y, unit);
  // After PR the moves are relative. For 500 by 500 mm they are 20000,0 then 0,20000 then -20000,0
  // then 0,-20000, which add up to zero and close the figure.
  return "VS30;SP1;PR;PU0,0;PD0,0," + x + ",0,0," + y + ",-" + x + ",0,0,-" + y + ";PU;";
}

bool WithinTolerance(const TAxisTexts& test, const TAxisTexts& measured) {
  const double testX = Size(test.X);
  const double testY = Size(test.Y);
  const double measuredX = Size(measured.X);
  const double measuredY = Size(measured.Y);
  // Two negative sizes would otherwise pass, as -500 / -500 is 1.
  if (std::min({testX, testY, measuredX, measuredY}) < 0) return false;
  // Both ratios are taken before either is judged, so a measured Y of 0 raises even when X is
  // already out of band. For a test size of 500, a measured 480 gives 1.042 and passes, while 475
  // gives 1.053 and fails.
  const double ratioX = Ratio(testX, measuredX);
  const double ratioY = Ratio(testY, measuredY);
  return InBand(ratioX) && InBand(ratioY);
}

std::string ScaleCorrection(const TAxisTexts& test, const TAxisTexts& measured, double scaleX,
                            double scaleY) {
  const std::int32_t x = CorrectedScale(test.X, measured.X, scaleX);
  const std::int32_t y = CorrectedScale(test.Y, measured.Y, scaleY);
  return DeviceControl("C6", 1, x) + DeviceControl("C6", 0, y) + ClosingInstruction +
         "\x1B.C6;2;:PD;PU;";
}

}  // namespace cutter

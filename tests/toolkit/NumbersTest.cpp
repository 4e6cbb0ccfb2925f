/*
 * Pins down how numbers are read from text, truncated to integers and written back, including the
 * error text for refused input.
 */
#include "toolkit/Numbers.h"

#include <gtest/gtest.h>

#include "tests/Raises.h"

namespace {

TEST(Numbers, TextsAreReadToTheLastBitOfExtendedPrecision) {
  // The comparison is exact, so rounding through double on the way would fail for values such as
  // 0.175. The twenty-digit exponents exceed 64 bits, yet must give 0 when the digits are zero or
  // the exponent is negative.
  const std::pair<const char*, long double> cases[] = {{"+5", 5},
                                                       {" 12 ", 12},
                                                       {"1.5E2", 150},
                                                       {"-.5", -0.5L},
                                                       {"5.", 5},
                                                       {"0.175", 0.175L},
                                                       {"25e-3", 0.025L},
                                                       {"000.0250e+0", 0.025L},
                                                       {"0e99999999999999999999", 0},
                                                       {"1e-99999999999999999999", 0},
                                                       {"1e308", 1e308L}};
  for (const auto& [text, value] : cases) EXPECT_EQ(StrToFloat(text, '.'), value) << text;
}

TEST(Numbers, AnythingElseIsRefusedByName) {
  for (const char* text : {"", " ", "-", ".", "+-1", "- 1", "12a", "0x10", "1e", "1e+", "e5", "1 2",
                           "1.2.3", "1,5", "\t1", "inf", "nan"}) {
    EXPECT_EQ(ErrorOf([&] { StrToFloat(text, '.'); }), NotANumber(text));
  }
  // An extended value could hold 1e309, but the accepted range ends where that of double does,
  // near 1.8e308.
  for (const char* text : {"1e309", "-2e308", "1e99999999999999999999"}) {
    EXPECT_EQ(ErrorOf([&] { StrToFloat(text, '.'); }), OutOfRange(text));
  }
}

TEST(Numbers, TruncationKeepsToThirtyTwoBits) {
  // The fraction is cut off before the range is checked, so 2147483647.9 fits and 2147483648.0
  // does not.
  EXPECT_EQ(TruncateToInteger(2147483647.9L, "a"), 2147483647);
  EXPECT_EQ(TruncateToInteger(-2147483648.9L, "a"), INT32_MIN);
  EXPECT_EQ(ErrorOf([] { TruncateToInteger(2147483648.0L, "a"); }), OutOfRange("a"));
  EXPECT_EQ(ErrorOf([] { TruncateToInteger(-2147483649.0L, "a"); }), OutOfRange("a"));
}

TEST(Numbers, GeneralFormatHasFifteenDigitsAndNoPadding) {
  // Fifteen digits hide the binary error of 0.1 + 0.2, which is 0.30000000000000004. The exponent
  // form starts at 1E15 above and is used for 1E-5 below, while 0.0001 is still written out.
  const std::pair<double, const char*> cases[] = {
      {0.0, "0"},         {-0.0, "0"},           {1200, "1200"},
      {-0.075, "-0.075"}, {0.1 + 0.2, "0.3"},    {2.0 / 3, "0.666666666666667"},
      {0.0001, "0.0001"}, {0.00001, "1E-5"},     {999999999999999.0, "999999999999999"},
      {1e15, "1E15"},     {-1.5e300, "-1.5E300"}};
  for (const auto& [value, text] : cases) EXPECT_EQ(FloatToStr(value), text);
}

}  // namespace

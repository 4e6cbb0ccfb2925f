/*
 * Checks the calibration arithmetic: the plotted test square, the scale correction computed from
 * its measured sides, the tolerance check and the KVS offsets. Sizes arrive as the texts a user
 * typed, in pairs for the two axes, and leave as instruction strings or whole plotter units.
 * Fractions are dropped, not rounded, so many cases sit right beside a whole number. Bad input
 * raises an error that quotes the offending text or sum.
 */
#include "cutter/Calibration.h"

#include <gtest/gtest.h>

#include "cutter/Kvs.h"
#include "tests/Raises.h"

namespace {

using namespace cutter;
using enum TUnit;

TEST(TestSquare, SizesBecomeTruncatedPlotterUnits) {
  // A millimetre is 40 units, so 500.0 becomes 20000. The moves are relative: along X, along Y,
  // then back by the same amounts.
  EXPECT_EQ(TestSquare({"500.0", "250"}, Metric),
            "VS30;SP1;PR;PU0,0;PD0,0,20000,0,0,10000,-20000,0,0,-10000;PU;");
  // An inch gives 1015 and not 25.4 * 40 = 1016, because the factor falls just short of 1016 and
  // the fraction is cut off.
  const std::tuple<const char*, TUnit, const char*> cases[] = {
      {"0.175", Metric, "7"}, {"0.049", Metric, "1"}, {"-0", Metric, "0"},      {"1", Inch, "1015"},
      {"10", Inch, "10159"},  {"0.125", Inch, "126"}, {"19.685", Inch, "19999"}};
  for (const auto& [size, unit, units] : cases) {
    const std::string x = units;
    // The minus sign is put in front of the number as text, which is why a zero height ends in -0.
    EXPECT_EQ(TestSquare({size, "0"}, unit),
              "VS30;SP1;PR;PU0,0;PD0,0," + x + ",0,0,0,-" + x + ",0,0,-0;PU;");
  }
}

TEST(TestSquare, RefusesWhatCannotBePlotted) {
  EXPECT_EQ(ErrorOf([] {
              TestSquare({"5", "-500"}, Metric);
            }),
            "'-500' is not a valid size: it must not be negative");
  // 53687091.2 * 40 is 2147483648, one more than a 32-bit integer holds.
  EXPECT_EQ(ErrorOf([] { TestSquare({"53687091.2", "5"}, Metric); }), OutOfRange("53687091.2"));
  EXPECT_EQ(ErrorOf([] { TestSquare({"x", "y"}, Metric); }), NotANumber("x"));
}

TEST(ScaleCorrection, MultipliesTheScaleByMeasuredOverTestInExtendedPrecision) {
  EXPECT_EQ(ScaleCorrection({"500.0", "500.0"}, {"505", "495"}, 10000, 10000),
            "\033.C6;1;10100:\033.C6;0;9900:\033.C1;0;:\033.C6;2;:PD;PU;");
  // 500.5 / 500 * 10000 must reach 10010 without landing a hair below, since the fraction is
  // dropped: on the other axis 199 / 200 * 8001 = 7960.995 becomes 7960.
  EXPECT_EQ(ScaleCorrection({"500.0", "200"}, {"500.5", "199"}, 10000, 8001),
            "\033.C6;1;10010:\033.C6;0;7960:\033.C1;0;:\033.C6;2;:PD;PU;");
  EXPECT_EQ(ErrorOf([] {
              ScaleCorrection({"500", "500"}, {"500", "510"}, 1, 2147483647);
            }),
            OutOfRange("510 / 500 * 2147483647"));
}

TEST(Tolerance, IsFivePerCentWithTheBoundsExcludedOnEitherAxis) {
  // The ratio is test over measured: 475 / 500 = 0.95 and 525 / 500 = 1.05 are already refused. A
  // test size of zero or less is turned down before the division, so "-500" over "0" gives false
  // and no error.
  const std::tuple<const char*, const char*, bool> cases[] = {
      {"500", "500", true},  {"475.01", "500", true},   {"524.99", "500", true},
      {"475", "500", false}, {"525", "500", false},     {"0", "500", false},
      {"0", "0", false},     {"500", "-500", false},    {"-500", "-500", false},
      {"-500", "0", false},  {"1e308", "1e-308", false}};
  for (const auto& [test, measured, accepted] : cases) {
    EXPECT_EQ(WithinTolerance({test, "1"}, {measured, "1"}), accepted) << test << "/" << measured;
    EXPECT_EQ(WithinTolerance({"1", test}, {"1", measured}), accepted) << test << "/" << measured;
  }
  // The first axis is far out at 9 / 1, yet the second is still divided and raises.
  EXPECT_EQ(ErrorOf([] {
              WithinTolerance({"9", "500"}, {"1", "0"});
            }),
            "Floating point division by zero");
  // Both test sizes are converted before the measured ones, so "b" is reported and not "c".
  EXPECT_EQ(ErrorOf([] { WithinTolerance({"1", "b"}, {"c", "d"}); }), NotANumber("b"));
}

TEST(KvsOffsets, TextsCountForTheirWholeUnitsExactly) {
  // An inch counts as 1000 units here, unlike in the test square. The text must be evaluated
  // exactly: 0.17499999999999999999999999 would round to 0.175 as a double and give 7 where 6 is
  // right.
  const std::tuple<const char*, TUnit, int> cases[] = {{"0.175", Metric, 7},
                                                       {"0.03", Metric, 1},
                                                       {"-0.03", Metric, -1},
                                                       {"0.12", Inch, 120},
                                                       {"-0.0409", Inch, -40},
                                                       {"2525e-3", Metric, 101},
                                                       {"1E-5", Inch, 0},
                                                       {"0e999999999999", Inch, 0},
                                                       {"1e-999999999999", Inch, 0},
                                                       {"0.17499999999999999999999999", Metric, 6},
                                                       {"-53687091.2", Metric, INT32_MIN}};
  for (const auto& [text, unit, units] : cases) {
    EXPECT_EQ(AdjustedKvsOffsets({text, "0"}, {"0", "0"}, unit).X, units) << text;
  }
}

TEST(KvsOffsets, EveryOffsetSurvivesBeingShownAndReadBack) {
  for (const TUnit unit : {Metric, Inch}) {
    for (int units = -2000; units <= 2000; ++units) {
      // Reading back drops fractions, so the shown text must not fall short: one metric unit is
      // 0.025, and a text of 0.02 would come back as 0.
      const std::string shown = KvsOffsetText(units, unit);
      ASSERT_EQ(AdjustedKvsOffsets({"0", "0"}, {"0", shown}, unit).Y, units) << shown;
    }
  }
}

TEST(KvsOffsets, CountsAndSumsThatDoNotFitAreRefused) {
  for (const char* text : {"53687091.2", "1e18", "1e999999999999"}) {
    EXPECT_EQ(ErrorOf([&] {
                AdjustedKvsOffsets({"0", text}, {"0", "0"}, Metric);
              }),
              OutOfRange(text));
  }
  // Each offset fits by itself, 2000000000 and 1000000000 units, but their sum does not. The
  // message puts the second argument first.
  EXPECT_EQ(ErrorOf([] {
              AdjustedKvsOffsets({"2e6", "0"}, {"1e6", "0"}, Inch);
            }),
            OutOfRange("1e6 + 2e6"));
}

}  // namespace

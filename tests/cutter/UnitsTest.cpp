/*
 * Checks how paper sizes, forces and blade offsets are shown in millimetres or inches and read
 * back. Each quantity has its own rule: paper in inches is cut, force in ounces is rounded, and
 * blade offsets use a simplified inch.
 */
#include "cutter/Units.h"

#include <gtest/gtest.h>

#include "tests/Raises.h"
#include "toolkit/Numbers.h"

namespace {

using namespace cutter;
using enum TUnit;

TEST(Units, PaperInInchesIsCutToHundredthsWithoutASign) {
  // 1200 / 25.4 = 47.244 gives 47.24. One inch shows as 0.99 because its quotient lands just below
  // 1 before the cut.
  const std::pair<double, const char*> cases[] = {
      {1200, "47.24"}, {127, "5"},      {254, "10"},  {25.4, "0.99"},  {6.35, "0.24"},
      {50.8, "1.99"},  {57.15, "2.25"}, {228.6, "9"}, {-25.4, "0.99"}, {2.54e300, "1E299"}};
  for (const auto& [mm, inches] : cases) EXPECT_EQ(PaperSizeText(mm, Inch), inches) << mm;
  EXPECT_EQ(PaperSizeText(-25.425, Metric), "-25.425");
}

TEST(Units, ForceInOuncesIsRoundedToHundredths) {
  EXPECT_EQ(ForceText(5, Inch), "0.18");
  EXPECT_EQ(ForceText(85, Inch), "3");
  for (int grams = 5; grams <= 400; ++grams) {
    // Doubling both sides and adding the divisor makes the integer division round to nearest: 5 g
    // gives 102835 / 5670 = 18.
    const int hundredths = (grams * 20000 + 2835) / 5670;  // 28.35 g to the ounce, in integers
    EXPECT_EQ(ForceText(grams, Inch), FloatToStr(hundredths / 100.0)) << grams;
  }
}

TEST(Units, BladeOffsetsTakeAnInchAsTwentyFiveMillimetres) {
  EXPECT_EQ(BladeOffsetItems(Inch), (std::vector<std::string>{"0.000", "0.007", "0.010", "0.011",
                                                              "0.012", "0.020", "0.030", "0.040"}));
  const std::tuple<double, const char*, const char*> cases[] = {
      {0, "0", "0"},         {175, "0.175", "0.007"}, {175.5, "0.1755", "0.00702"},
      {200, "0.2", "0.008"}, {760, "0.76", "0.0304"}, {-5, "-0.005", "-0.0002"}};
  for (const auto& [micrometres, mm, inches] : cases) {
    EXPECT_EQ(BladeOffsetText(micrometres, Metric), mm);
    EXPECT_EQ(BladeOffsetText(micrometres, Inch), inches);
    // The unit named is the target; the text is taken to be in the other one.
    EXPECT_EQ(ConvertOffsetText(mm, Inch), inches);
    EXPECT_EQ(ConvertOffsetText(inches, Metric), mm);
    EXPECT_EQ(BladeOffsetMicrometres(mm, Metric), micrometres);
    EXPECT_EQ(BladeOffsetMicrometres(inches, Inch), micrometres);
  }
  EXPECT_EQ(ErrorOf([] { BladeOffsetMicrometres("1e308", Metric); }), OutOfRange("1e308"));
  // Converting to millimetres multiplies by 25, which overflows here.
  EXPECT_EQ(ErrorOf([] { ConvertOffsetText("1e308", Metric); }), OutOfRange("1e308"));
}

}  // namespace

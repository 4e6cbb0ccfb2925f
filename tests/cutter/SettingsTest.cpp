/*
 * Checks the rules that turn a model name or a reading from the cutter into settings: what a model
 * can do, which list item a reading selects and how the force is sent. Each rule is a plain
 * function run over a table of inputs, with the values on both sides of a limit.
 */
#include "cutter/Settings.h"

#include <gtest/gtest.h>

#include "cutter/Models.h"

namespace {

using namespace cutter;

TEST(Models, AreRecognisedByExactSubstrings) {
  // The expected fields are Known, HasKvs and MaxForce. Case counts, and an unrecognised name
  // falls back to 400 without KVS, even if it contains "Velq".
  const std::pair<const char*, TModel> cases[] = {{"Vendra 24", {true, false, 250}},
                                                  {"Vendra 52 Velq", {true, true, 250}},
                                                  {"Vendra II 52", {true, false, 350}},
                                                  {" Vendra II 24 Velq", {true, true, 350}},
                                                  {"Velq Tazel Pro", {true, true, 250}},
                                                  {"Brox-24", {true, false, 250}},
                                                  {"Vendra II 60 Velq", {false, false, 400}},
                                                  {"vendra 24", {false, false, 400}},
                                                  {"", {false, false, 400}}};
  for (const auto& [name, expected] : cases) {
    const TModel model = ModelNamed(name);
    EXPECT_EQ(std::tie(model.Known, model.HasKvs, model.MaxForce),
              std::tie(expected.Known, expected.HasKvs, expected.MaxForce))
        << name;
  }
}

TEST(Settings, ReadingsSelectTheirListItems) {
  using TCases = std::vector<std::pair<double, int>>;
  // A blade offset, in micrometres, selects the next listed size at or above it: 175.5 goes to the
  // item for 250. Just 0 gives item 0, and anything above 750 gives the last. Quality readings
  // that match no item give -1, and WholePart cuts towards zero and stops at the integer limits.
  const std::pair<int (*)(double), TCases> rules[] = {
      {BladeOffsetIndex,
       {{0, 0},
        {-5, 1},
        {0.5, 1},
        {175, 1},
        {175.5, 2},
        {250, 2},
        {275, 3},
        {300, 4},
        {301, 5},
        {500, 5},
        {750, 6},
        {760, 7},
        {1e300, 7}}},
      {WeightIndex, {{0.5, 1}, {1, 0}, {29.9, 0}, {30, 1}}},
      {QualityIndex, {{1, 0}, {2, 0}, {3, 1}, {5, 1}, {4, -1}, {2.5, -1}}},
      {MediaIndex, {{3, 0}, {0, 1}, {3.5, 1}}},
      {WholePart, {{80.7, 80}, {-0.9, 0}, {1e300, INT32_MAX}, {-1e300, INT32_MIN}}}};
  for (const auto& [rule, cases] : rules) {
    for (const auto& [reading, index] : cases) EXPECT_EQ(rule(reading), index) << reading;
  }
}

TEST(Settings, OnlyUnlistedModelsGetTheForceConverted) {
  // The converted value is grams * 0.64, rounded to the nearest whole number: 7 gives 4.48 and so
  // 4, 9 gives 5.76 and so 6.
  const std::pair<int, const char*> cases[] = {{5, "3"},     {7, "4"},     {9, "6"},    {25, "16"},
                                               {250, "160"}, {350, "224"}, {400, "256"}};
  for (const auto& [grams, value] : cases) {
    const TSettings settings{.Force = grams};
    // The force is the seventh instruction, so adding or moving one before it breaks this index.
    EXPECT_EQ(SettingsInstructions(settings, false)[6], "\033.C1;22;" + std::string(value) + ":");
    EXPECT_EQ(SettingsInstructions(settings, true)[6], "\033.C1;22;" + std::to_string(grams) + ":");
  }
}

}  // namespace

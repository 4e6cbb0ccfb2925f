/*
 * Checks how the cutter's text replies are taken apart: paper size, numeric values, texts,
 * identity and the model name from a probe. Fields are separated by commas, and the numbered cases
 * show what a missing comma, semicolon or number does to the result. Targets are prefilled with
 * marker values, so the tests can tell which ones were written before an error stopped the
 * parsing.
 */
#include "cutter/Replies.h"

#include <gtest/gtest.h>

#include <array>

#include "tests/Raises.h"

namespace {

using namespace cutter;
using namespace std::string_literals;

// What ErrorOf yields for an action that raises nothing, used as the expected value in the good
// rows.
const std::string NoError = ErrorOf([] {});

TEST(Replies, HardClipGivesThePaperInMillimetres) {
  // The third and fourth fields are divided by 40 units per millimetre: 1016 gives 25.4. The first
  // two are not converted, so "x,y" passes. A zero byte ends the reply, but a semicolon is not
  // stripped and spoils the width after the length was stored.
  const std::tuple<std::string, double, double, std::string> cases[] = {
      {"0,0,10000,8000\r\n", 250, 200, NoError},
      {"\nx,y,1016,2286\0junk"s, 25.4, 57.15, NoError},
      {"0,0,10000,8000;", 250, -1, NotANumber("8000;")},
      {"10000,8000", -1, -1, NotANumber("")}};
  for (const auto& [reply, length, width, error] : cases) {
    double read[] = {-1, -1};
    EXPECT_EQ(ErrorOf([&] { ParseHardClip(reply, read[0], read[1]); }), error) << reply;
    EXPECT_EQ(read[0], length) << reply;
    EXPECT_EQ(read[1], width) << reply;
  }
}

TEST(Replies, ValuesAreStoredUpToTheFirstThatDoesNotConvert) {
  // The first field is skipped. The last value runs up to the semicolon, so "3,4" is taken whole,
  // and without a semicolon it is empty. Values before it need a closing comma.
  const std::tuple<const char*, std::array<double, 3>, std::string> cases[] = {
      {"?,1, 80.5 ,-3;ignored,9", {1, 80.5, -3}, NoError},
      {"9,1,,3;", {1, -1, -1}, NotANumber("")},
      {"9,1,2,3", {1, 2, -1}, NotANumber("")},
      {"9,1,2,3,4;", {1, 2, -1}, NotANumber("3,4")},
      {"0,10000;", {-1, -1, -1}, NotANumber("")},
      {"9,1e400,2,3;", {-1, -1, -1}, OutOfRange("1e400")},
      {"\r\n\t", {-1, -1, -1}, NotANumber("")}};
  for (const auto& [reply, values, error] : cases) {
    std::array<double, 3> read{-1, -1, -1};
    EXPECT_EQ(ErrorOf([&] { ParseValues(reply, {&read[0], &read[1], &read[2]}); }), error) << reply;
    EXPECT_EQ(read, values) << reply;
  }
}

TEST(Replies, TextsAreStoredAsTheyStand) {
  using TFive = std::array<std::string, 5>;
  // Inner blanks stay. A field without its comma becomes empty and the last target takes what is
  // left before the semicolon, so "0,A;" puts A in fifth place. "old" must vanish from every
  // target, even for a blank reply.
  const std::pair<const char*, TFive> cases[] = {
      {"\n0,A, B ,C,D,E;\r", {"A", " B ", "C", "D", "E"}},
      {"0,A,B,C,D,E,F;", {"A", "B", "C", "D", "E,F"}},
      {"0,A;", {"", "", "", "", "A"}},
      {"0,A,B,C,D,E", {"A", "B", "C", "D", ""}},
      {"\r\n", {}}};
  for (const auto& [reply, texts] : cases) {
    TFive read{"old", "old", "old", "old", "old"};
    ParseTexts(reply, {&read[0], &read[1], &read[2], &read[3], &read[4]});
    EXPECT_EQ(read, texts) << reply;
  }
}

TEST(Replies, AShortIdentityNeedsAKnownModelOrARepeat) {
  using enum TVerdict;
  const std::tuple<std::string, TVerdict, TVerdict> cases[] = {
      {"0,A,B,C,D,E,F;", Whole, Whole},
      {"0,,,,,;", Whole, Whole},
      {"7,ZQV,Tazel,V4.17,2019/03/08,10:41", Short, Short},
      {"7,ZQV,Other,V4.17,2019/03/08;", Unusable, Short},
      {"7,ZQV,Vendra 24", Unusable, Short},  // the name may have been cut off
      {"0,20,80,250,1,0,1,3;", Unusable, Unusable},
      {"?,1e4,-3;\r\n0,1,3;", Unusable, Unusable},
      {" ,;\r\n", Unusable, Unusable}};
  for (const auto& [reply, atFirst, repeated] : cases) {
    // The earlier reply is merely the beginning of some of these, which does not count as a
    // repeat.
    EXPECT_EQ(JudgeIdentity(reply, "7,ZQV,Oth"), atFirst) << reply;
    // The line feed in front must not keep two equal replies from matching.
    EXPECT_EQ(JudgeIdentity("\n" + reply, reply), repeated) << reply;
  }
}

TEST(Replies, AProbeNamesTheThirdField) {
  // A comma must close the third field, otherwise the name may be incomplete and the result is
  // empty. Surrounding blanks and tabs are removed, and a zero byte ends the answer.
  const std::pair<std::string, const char*> cases[] = {{"a,b,\t M\xE9 ,d,e;", "M\xE9"},
                                                       {"a,b,M,", "M"},
                                                       {"a,b,M;", ""},
                                                       {"a,b\0,M,d"s, ""},
                                                       {"", ""}};
  for (const auto& [answer, name] : cases) EXPECT_EQ(ProbedModelName(answer), name) << answer;
}

}  // namespace

#include "cutter/Replies.h"

#include <gtest/gtest.h>

#include <array>

#include "tests/Raises.h"

namespace {

using namespace cutter;
using namespace std::string_literals;

const std::string NoError = ErrorOf([] {});

TEST(Replies, HardClipGivesThePaperInMillimetres) {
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
  const std::tuple<const char*, TFive, bool> cases[] = {
      {"\n0,A, B ,C,D,E;\r", {"A", " B ", "C", "D", "E"}, true},
      {"0,A,B,C,D,E,F;", {"A", "B", "C", "D", "E,F"}, true},
      {"0,20,80,250,1,0,1,3;", {"20", "80", "250", "1", "0,1,3"}, false},
      {"0,A;", {"", "", "", "", "A"}, false},
      {"0,A,B,C,D,E", {"A", "B", "C", "D", ""}, false},
      {"\r\n", {}, false}};
  for (const auto& [reply, texts, whole] : cases) {
    TFive read{"old", "old", "old", "old", "old"};
    EXPECT_EQ(ParseTexts(reply, {&read[0], &read[1], &read[2], &read[3], &read[4]}), whole)
        << reply;
    EXPECT_EQ(read, texts) << reply;
  }
}

TEST(Replies, AProbeNamesTheThirdField) {
  const std::pair<std::string, const char*> cases[] = {{"a,b,\t M\xE9 ,d,e;", "M\xE9"},
                                                       {"a,b,M,", "M"},
                                                       {"a,b,M;", ""},
                                                       {"a,b\0,M,d"s, ""},
                                                       {"", ""}};
  for (const auto& [answer, name] : cases) EXPECT_EQ(ProbedModelName(answer), name) << answer;
}

}  // namespace

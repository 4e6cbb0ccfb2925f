/*
 * Feeds one instruction stream to the simulated cutter in pieces of 1, 4 and 100 bytes and expects
 * the same four replies each time.
 */
#include "sim/Cutter.h"

#include <gtest/gtest.h>

namespace {

TEST(SimulatedCutter, TakesBytesHoweverTheyAreSplitAndStoresOnlyOnClosing) {
  // The first .R5 precedes .C1;0; and still reports 120,-40; the second reports 7,-8.
  const std::string stream =
      "\033.C1;22;123:\033.D6;7;-8:\033.R5:\033.C1;0;:PD0,0,4,0;\033.R5:\r\n\033.R1:OH;";
  for (const std::size_t piece : {1, 4, 100}) {
    sim::TCutter cutter;
    std::vector<std::string> replies;
    for (std::size_t at = 0; at < stream.size(); at += piece) {
      for (const auto& reply : cutter.Receive(stream.substr(at, piece)))
        replies.push_back(reply.Text);
    }
    EXPECT_EQ(replies, (std::vector<std::string>{"0,120,-40;", "0,7,-8;", "0,20,123,250,1,0,1,3;",
                                                 "0,0,48000,24400"}));
  }
}

}  // namespace

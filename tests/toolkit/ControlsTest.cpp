/*
 * Pins down when the combo box and the scroll bar fire OnChange: setters of the box stay silent
 * while Pick and Type fire, and the bar fires when its position really moves.
 */
#include "toolkit/Controls.h"

#include <gtest/gtest.h>

#include "tests/Raises.h"

namespace {

TEST(ComboBox, CodeFiresNothingAndTextAndIndexKeepTheirOwnRules) {
  int changes = 0;
  TComboBox list(nullptr, {.Items = {"a", "b"}, .OnChange = [&](TObject*) { ++changes; }});
  const auto state = [&] { return std::to_string(list.ItemIndex()) + " " + list.Text(); };
  list.SetItemIndex(1);
  EXPECT_EQ(state(), "1 b");
  list.SetText("exact");
  list.SetItemIndex(1);
  EXPECT_EQ(state(), "1 exact");
  list.SetItems({"c"});
  list.SetItemIndex(-1);
  EXPECT_EQ(state(), "-1 exact");
  // Only one item is left, so index 1 is out of range: the index stays -1, but unlike the call
  // with -1 this clears the text.
  list.SetItemIndex(1);
  EXPECT_EQ(state(), "-1 ");
  EXPECT_EQ(changes, 0);

  list.Pick(0);
  EXPECT_EQ(state(), "0 c");
  list.Type("c");
  EXPECT_EQ(state(), "-1 c");
  EXPECT_EQ(changes, 2);
}

TEST(ScrollBar, ClampsAndFiresOnlyWhenThePositionMoves) {
  std::vector<int> seen;
  TScrollBar bar(nullptr, {.Min = 5, .Max = 400, .Position = 5, .OnChange = [&](TObject*) {
                             seen.push_back(bar.Position());
                           }});
  bar.SetEnabled(false);
  bar.SetPosition(0);
  EXPECT_FALSE(bar.Enabled());
  bar.SetPosition(380);
  EXPECT_TRUE(bar.Enabled());
  // Lowering Max pulls 380 down to 350 and fires. The 999 is then clamped to 350 as well, which is
  // no move and adds nothing to `seen`.
  bar.SetMax(350);
  bar.SetPosition(999);
  bar.SetMax(400);
  EXPECT_EQ(seen, (std::vector{380, 350}));
  EXPECT_EQ(ErrorOf([&] { bar.SetMax(4); }), "Scrollbar property out of range");
}

}  // namespace

// The page "Adjust": the scale calibration and the KVS offsets.

#include <algorithm>
#include <array>

#include "tests/app/Fixture.h"

namespace {

class AdjustPage : public AppTest {
 protected:
  // The unit is picked before TabSheet2 opens, as the texts there are shown in it.
  void ConnectAndAdjustIn(const std::string& unit) {
    Connect();
    ShowPage(Form.TabSheet1);
    Pick(Form.CoUnit, unit);
    ShowPage(Form.TabSheet2);
  }

  std::string Offsets() const {
    return Form.LaKVSII_X_Offset->Caption() + " " + Form.LaKVSII_Y_Offset->Caption();
  }
};

TEST_F(AdjustPage, TheTestSquareIsPlottedInTheUnitShown) {
  ConnectAndAdjustIn("Inch/oz");
  EXPECT_EQ(Form.EdTestDraw_X->Text(), "19.685");
  Type(Form.EdTestDraw_Y, "1");
  // Sides are cut to whole plotter units: 19.685 * 25.4 * 40 is 19999.96, and 1 inch gives 1015
  // rather than 1016 because the double nearest to 25.4 lies just below it.
  EXPECT_EQ(Act(Form.BuScale1),
            TTexts{"VS30;SP1;PR;PU0,0;PD0,0,19999,0,0,1015,-19999,0,0,-1015;PU;"});
}

TEST_F(AdjustPage, CalibrateCorrectsTheScaleThatWasLastRead) {
  Cutter.SetMemory({.ScaleX = 10000, .ScaleY = 20000});
  ConnectAndAdjustIn("mm/g");
  Type(Form.EdMeasure_x, "505");
  Type(Form.EdMeasure_y, "495");
  // Each scale is multiplied by measured over plotted size: 10000 * 505 / 500 = 10100 and 20000 *
  // 495 / 500 = 19800.
  const TTexts correction{"\033.C6;1;10100:\033.C6;0;19800:\033.C1;0;:\033.C6;2;:PD;PU;"};
  EXPECT_EQ(Act(Form.BuScale2), correction);
  // A second click starts from the same reading, not from the corrected scale, so corrections do
  // not add up.
  EXPECT_EQ(Act(Form.BuScale2), correction);
  Act(Form.BuQuery);
  EXPECT_EQ(Form.LaYScale->Caption(), "19800");
}

TEST_F(AdjustPage, BadInputIsExplainedAndSendsNothing) {
  ConnectAndAdjustIn("mm/g");
  // The offset limit applies to the sum in plotter units. 53687090 mm alone fits an int, at
  // 2147483600, but with the 3 mm already stored it makes 2147483720, above 2147483647. Likewise
  // -53687091 fits until the stored -1 mm is added. The measured 530 is 6% off 500.
  const std::tuple<TEdit*, const char*, TButton*, std::string> cases[] = {
      {Form.EdTestDraw_Y, "-0.5", Form.BuScale1,
       ErrorBox("'-0.5' is not a valid size: it must not be negative")},
      {Form.EdTestDraw_X, "", Form.BuScale1, ErrorBox(NotANumber(""))},
      {Form.EdMeasure_y, "0", Form.BuScale2, ErrorBox("Floating point division by zero")},
      {Form.EdMeasure_x, "530", Form.BuScale2,
       "The actual output size should not differ from the test plot size by over 5%.Please check "
       "and enter the actual output size again."},
      {Form.EdKVSII_Y_Offset, "abc", Form.BuKVSIIUpdate, ErrorBox(NotANumber("abc"))},
      {Form.EdKVSII_X_Offset, "53687090", Form.BuKVSIIUpdate, ErrorBox(OutOfRange("3 + 53687090"))},
      {Form.EdKVSII_Y_Offset, "-53687091", Form.BuKVSIIUpdate,
       ErrorBox(OutOfRange("-1 + -53687091"))}};
  for (const auto& [edit, text, button, message] : cases) {
    Type(edit, text);
    EXPECT_EQ(Act(button), TTexts{}) << text;
    EXPECT_EQ(TakeMessages(), TTexts{message});
    EXPECT_EQ(edit->Text(), text);
    EXPECT_TRUE(button->Enabled());
    ShowPage(Form.TabSheet1);
    ShowPage(Form.TabSheet2);
    EXPECT_EQ(Offsets(), "3 -1");
  }
}

TEST_F(AdjustPage, TheKvsUpdateAddsTheAdjustmentsWaitsAndReadsThemBack) {
  // Both rows describe the same move: 7 steps of 0.025 mm are 7 plotter units and 0.5 mm is 20, so
  // 120 and -40 become 127 and -20. With an inch of 25 mm, 0.175 mm reads 0.007.
  const std::array<const char*, 5> cases[] = {
      {"mm/g", "3 -1", "0.175", "0.5", "3.175 -0.5"},
      {"Inch/oz", "0.12 -0.04", "0.007", "0.02", "0.127 -0.02"}};
  for (const auto& [unit, before, sevenSteps, typed, after] : cases) {
    Cutter.SetMemory({.KvsX = 120, .KvsY = -40});
    ConnectAndAdjustIn(unit);
    EXPECT_EQ(Offsets(), before);
    // The arrows keep their position from the previous round, so it is first taken back to 0.
    Step(Form.UpDown1, -Form.UpDown1->Position());
    Step(Form.UpDown1, 7);
    EXPECT_EQ(Form.EdKVSII_X_Offset->Text(), sevenSteps);
    Type(Form.EdKVSII_Y_Offset, typed);

    TTexts expected{"\033.D6;127;-20:", Closing};
    expected.insert(expected.end(), AllQueries.begin(), AllQueries.end());
    ASSERT_EQ(Act(Form.BuKVSIIUpdate), expected);
    EXPECT_NEAR(Device.WriteTimes[2] - Device.WriteTimes[1], 2000 + 3 * 20, 3);
    EXPECT_EQ(Form.KVSOFFSET_outputevalue->Caption(), expected[0]);
    EXPECT_EQ(Offsets(), after);
    EXPECT_EQ(Form.EdKVSII_X_Offset->Text(), sevenSteps);
  }
}

TEST_F(AdjustPage, AClickMadeDuringTheKvsUpdateDoesNothingBeforeOrAfterTheTimersThatAreDue) {
  for (const char* model : {"Vendra 24 Velq", "Other"}) {
    SCOPED_TRACE(model);
    Cutter.SetMemory({.Model = model});
    ConnectAndAdjustIn("mm/g");
    Click(Form.BuKVSIIUpdate);
    Device.Writes.clear();
    Form.BuKVSIIUpdate->Click();
    // Lets the timers that are due run, so the next click falls after them.
    RunFor(0);
    Form.BuKVSIIUpdate->Click();
    RunFor(200);
    EXPECT_EQ(std::ranges::count(Device.Writes, Closing), 0);
    EXPECT_EQ(TakeMessages(), TTexts{});
    EXPECT_TRUE(Form.BuKVSIIUpdate->Enabled());
  }
}

TEST_F(AdjustPage, ArrowsGoOneStepBeyondTheirEndAndKeepTheirPositionOverAPageChange) {
  ConnectAndAdjustIn("mm/g");
  Step(Form.UpDown1, -105);
  Step(Form.UpDown2, -105);
  // The text stops at 101 steps of 0.025 mm, not at 105.
  EXPECT_EQ(Form.EdKVSII_X_Offset->Text(), "-2.525");
  EXPECT_EQ(Form.EdKVSII_Y_Offset->Text(), "-2.525");
  ConnectAndAdjustIn("Inch/oz");
  EXPECT_EQ(Form.EdKVSII_Y_Offset->Text(), "0.000");
  Step(Form.UpDown2, -1);
  EXPECT_EQ(Form.EdKVSII_Y_Offset->Text(), "-0.101");
  // One step up takes the text from 101 thousandths to 99, which fits a position that stayed at
  // -100 while the text showed one more.
  Step(Form.UpDown2, 1);
  EXPECT_EQ(Form.EdKVSII_Y_Offset->Text(), "-0.099");
  EXPECT_EQ(Form.EdKVSII_X_Offset->Text(), "0.000");
}

TEST_F(AdjustPage, WithoutAUnitThePageStaysAsItIsAndTheKvsUpdateAsksForOne) {
  ConnectAndAdjustIn("Inch/oz");
  Type(Form.EdMeasure_x, "kept");
  Form.CoUnit->Type("furlong");
  Cutter.SetMemory({.KvsX = 0});
  Act(Form.BuQuery);
  EXPECT_EQ(Act(Form.BuKVSIIUpdate), TTexts{});
  EXPECT_EQ(TakeMessages(), TTexts{"Please choose a unit on the Setting page first."});
  // The new X offset of 0 has been read but is not shown; the update below, once a unit is picked,
  // starts from it.
  EXPECT_EQ(Form.EdMeasure_x->Text() + " " + Offsets(), "kept 0.12 -0.04");

  ShowPage(Form.TabSheet1);
  Pick(Form.CoUnit, "mm/g");
  EXPECT_EQ(Act(Form.BuKVSIIUpdate).at(0), "\033.D6;0;-40:");
}

TEST_F(AdjustPage, SlowOffsetsAreShownWhenTheyComeAndNotOverwrittenBefore) {
  ConnectAndAdjustIn("mm/g");
  Cutter.SetMemory({.KvsX = 400});
  Cutter.SetFault({.Delay = 2500}, OffsetsQuery);
  Pick(Form.CBConnects, Entry());
  Click(Form.BuConnect);
  // Short of the 2500 delay, so the offsets are still unknown and the update is refused.
  RunFor(2000);
  Click(Form.BuKVSIIUpdate);
  EXPECT_EQ(TakeMessages(), TTexts{ReadFirst});
  ShowPage(Form.TabSheet1);  // reads the offsets while the reader may be storing them
  RunFor(1000);
  EXPECT_EQ(Offsets(), "10 -1");
  EXPECT_EQ(Act(Form.BuKVSIIUpdate).at(0), "\033.D6;400;-40:");
}

TEST_F(AdjustPage, AnUnlistedModelIsSentTheAdjustmentsAloneAndNotThePreviousCuttersOffsets) {
  ConnectAndAdjustIn("mm/g");
  Cutter.SetMemory({.Model = "Other"});
  Connect();
  Step(Form.UpDown2, 2);
  // Two steps are 0.05 mm, or 2 plotter units. The 120 and -40 of the first cutter are not added.
  EXPECT_EQ(Act(Form.BuKVSIIUpdate).at(0), "\033.D6;0;2:");
  EXPECT_EQ(Offsets(), "0 0") << "nothing reads them back";
  EXPECT_EQ(Act(Form.BuQuery).size(), 4u);
  ShowPage(Form.TabSheet2);
  // The page change brings out the offset that was sent, 2 / 40 mm.
  EXPECT_EQ(Offsets(), "0 0.05");
}

}  // namespace

// The page "Setting": readings, models, units and "Update".

#include "tests/app/Fixture.h"

namespace {

TTexts Captions(std::initializer_list<const TControl*> controls) {
  TTexts captions;
  for (const TControl* const control : controls) captions.push_back(control->Caption());
  return captions;
}

// Builds the writes expected from "Update": one per value, then Closing. The values stand for
// CBOffset, CBWeight, CBAccel, CBSmooth, CBUnroll and CBMedia, each as an item index, with the
// force last. So {2, 1, ...} begins with "\033.C1;16;2:" and "\033.C1;17;1:".
TTexts UpdateWith(std::initializer_list<int> values) {
  TTexts writes;
  for (const int value : values) {
    writes.push_back("\033.C1;" + std::to_string(16 + writes.size()) + ";" + std::to_string(value) +
                     ":");
  }
  writes.push_back(Closing);
  return writes;
}

class SettingPage : public AppTest {
 protected:
  // The order is not that of the writes: CBMedia comes second here but sixth in UpdateWith.
  TTexts Lists() const {
    return Captions(
        {Form.CBOffset, Form.CBMedia, Form.CBWeight, Form.CBUnroll, Form.CBAccel, Form.CBSmooth});
  }

  // CBOffset belongs to this group as well, since its text is a quantity that the unit switch
  // converts.
  TTexts Quantities() const {
    return Captions({Form.LaLength, Form.LaWidth, Form.LaForce, Form.CBOffset});
  }

  TTexts UnitCaptions() const {
    return Captions({Form.Label20, Form.Label21, Form.Label29, Form.Label32, Form.Label33,
                     Form.Label18, Form.Label35, Form.Label27, Form.Label26});
  }
};

TEST_F(SettingPage, ShowsEachReadingInItsPlaceAndWritesTheChoicesBack) {
  Cutter.SetMemory({.Speed = 45,
                    .Force = 123,
                    .BladeOffset = 200,
                    .Quality = 5,
                    .Smooth = 1,
                    .Unroll = 0,
                    .Media = 2,
                    .ScaleX = 10001,
                    .ScaleY = 9999});
  Connect();
  EXPECT_EQ(Quantities(), (TTexts{"1200", "610", "123", "0.2"}));
  EXPECT_EQ(Lists(), (TTexts{"0.2", "Roll", "Light", "Disable", "Draft", "Enable"}));
  EXPECT_EQ(Captions({Form.LaCName, Form.LaMName, Form.LaVer, Form.LaDate, Form.LaTime}),
            (TTexts{"ZQV", "Vendra II 52 Velq", "V1.20", "2020/01/31", "12:00"}));
  EXPECT_EQ(Captions({Form.LaSpeed, Form.LaWeight, Form.LaOffset, Form.LaAccel, Form.LaSmooth,
                      Form.LaUnroll, Form.LaMedia, Form.LaXScale, Form.LaYScale}),
            (TTexts{"45", "Light", "200", "5", "1", "0", "2", "10001", "9999"}));
  // A list sends the index of its selected item, not the reading: the BladeOffset of 200 goes out
  // as item 2 and the Media of 2 as item 1.
  EXPECT_EQ(Act(Form.BuUpdate), UpdateWith({2, 1, 1, 1, 0, 1, 123}));

  Pick(Form.CBOffset, "0.750");
  Pick(Form.CBWeight, "Heavy");
  Pick(Form.CBSmooth, "Disable");
  // Typed text selects no item, so this list is sent as -1.
  Type(Form.CBUnroll, "typed");
  // The bar keeps the force between 5 and 350 for this model, so 999 is written as 350 and,
  // further down, 0 as 5.
  Form.SBForce->SetPosition(999);
  EXPECT_EQ(Act(Form.BuUpdate), UpdateWith({6, 0, 1, 0, -1, 1, 350}));
  Form.SBForce->SetPosition(0);
  EXPECT_EQ(Act(Form.BuUpdate), UpdateWith({6, 0, 1, 0, -1, 1, 5}));
}

TEST_F(SettingPage, AnUnlistedModelIsSentTheMediaThatWasReadOrChosen) {
  Cutter.SetMemory({.Model = "Other", .Media = 1});
  Connect();
  // The force of 80 is written as 51 to this model. A factor of 0.64 fits both this and the 243
  // written for 380 further down: 80 x 0.64 = 51.2 and 380 x 0.64 = 243.2.
  EXPECT_EQ(Act(Form.BuUpdate), UpdateWith({2, 0, 0, 0, 1, 1, 51}));
  Pick(Form.CBMedia, "Single");
  EXPECT_EQ(Act(Form.BuUpdate), UpdateWith({2, 0, 0, 0, 1, 0, 51}));
}

TEST_F(SettingPage, ReadingsBeyondAControlAreClampedOrSelectNothing) {
  Connect();
  // Leaves a text without a selection, so the empty text expected below proves that the read
  // clears it.
  Type(Form.CBAccel, "typed");
  Cutter.SetFault({.Garble = "0,1e300,1e300,1e300,4,-1e300,2,1e300;"}, SettingsQuery);
  Act(Form.BuQuery);
  EXPECT_EQ(Lists(), (TTexts{"1E297", "Roll", "Light", "", "", ""}));
  // The offset matches no item's text and is still sent as item 7, while the three emptied lists
  // send -1 and the force stops at its limit of 350.
  EXPECT_EQ(Act(Form.BuUpdate), UpdateWith({7, 1, -1, -1, -1, 1, 350}));
}

TEST_F(SettingPage, EachClassOfModelGetsItsLimitsAfterAnyOther) {
  struct TCase {
    const char* Model;
    const char* Force;
    int ForceWritten, MaxSpeed;
    bool Media, KvsEdits, KvsArrows, KvsButtonShown, OffsetsRead;
  };
  // The rows share one form, so each starts from the limits that the row before it left. The force
  // limit has to fall to 350, rise again for 380 and fall to 250; a limit that is lowered but not
  // restored fails in the third row.
  const TCase sequence[] = {{"Other Velq", "380", 243, 600, true, true, true, true, false},
                            {"Vendra II 24", "350", 350, 400, false, false, false, false, false},
                            {"Other", "380", 243, 400, true, false, true, false, false},
                            {"Vendra 24 Velq", "250", 250, 400, false, true, true, true, true},
                            {"Tazel", "250", 250, 400, false, false, false, false, false}};
  for (const TCase& expected : sequence) {
    SCOPED_TRACE(expected.Model);
    Cutter.SetMemory({.Model = expected.Model, .Force = 380});
    EXPECT_EQ(Connect().back() == OffsetsQuery, expected.OffsetsRead);
    EXPECT_EQ(Form.LaForce->Caption(), expected.Force);
    EXPECT_EQ(Form.SBSpeed->Max(), expected.MaxSpeed);
    EXPECT_EQ(Form.CBMedia->Enabled(), expected.Media);
    // Adding the two flags catches a pair that disagrees: one enabled control gives 1, which is
    // neither 0 nor 2.
    EXPECT_EQ(Form.EdKVSII_X_Offset->Enabled() + Form.EdKVSII_Y_Offset->Enabled(),
              2 * expected.KvsEdits);
    EXPECT_EQ(Form.UpDown1->Enabled() + Form.UpDown2->Enabled(), 2 * expected.KvsArrows);
    EXPECT_EQ(Form.BuKVSIIUpdate->Visible(), expected.KvsButtonShown);
    EXPECT_EQ(Act(Form.BuUpdate), UpdateWith({2, 0, 0, 0, 1, 0, expected.ForceWritten}));
  }
}

TEST_F(SettingPage, ALateIdentityIsAppliedByTheNextReadAndAllowsNoUpdateBefore) {
  Cutter.SetMemory({.Model = "Tazel"});
  Connect();
  Cutter.SetMemory({.Model = "Vendra II 24", .Force = 300});
  Cutter.SetFault({.Delay = 500}, IdentityQuery);
  Connect();
  // The reading of 300 is cut to 250, the limit of the Tazel, because the new model's name has not
  // arrived yet.
  EXPECT_EQ(Form.LaForce->Caption(), "250");
  EXPECT_EQ(Act(Form.BuUpdate), TTexts{});
  EXPECT_EQ(TakeMessages(), TTexts{ReadFirst});

  Act(Form.BuQuery);
  EXPECT_EQ(Act(Form.BuUpdate), UpdateWith({2, 0, 0, 0, 1, 0, 300}));
}

TEST_F(SettingPage, AClickThatWasQueuedBehindAReadCannotWriteWhatTheWindowShowedBefore) {
  Connect();
  Cutter.SetMemory({.Force = 200});
  Click(Form.BuQuery);
  // The window still shows the force from before the read, and writing it would overwrite the 200
  // that the cutter now holds.
  Click(Form.BuUpdate);
  EXPECT_EQ(TakeMessages(), TTexts{ReadFirst});
  EXPECT_EQ(Cutter.Memory().Force, 200);
}

TEST_F(SettingPage, TheUnitSwitchRewritesTextsAndCaptionsAndKeepsTheSelection) {
  Cutter.SetMemory({.BladeOffset = 200});
  Connect();
  Pick(Form.CoUnit, "Inch/oz");
  // The reading 0.2 had selected item 2, whose own text is 0.250 mm or 0.010 inch. The switch
  // shows the item's text, whereas a read in inches, as below, shows the reading itself as 0.008.
  EXPECT_EQ(Quantities(), (TTexts{"47.24", "24.01", "2.82", "0.010"}));
  EXPECT_EQ(UnitCaptions(), TTexts(9, "Inch"));
  EXPECT_EQ(Form.Label28->Caption(), "oz");
  Act(Form.BuQuery);
  Form.SBForce->SetPosition(100);
  EXPECT_EQ(Quantities(), (TTexts{"47.24", "24.01", "3.53", "0.008"}));
  EXPECT_EQ(Act(Form.BuUpdate), UpdateWith({2, 0, 0, 0, 1, 0, 100}));

  Type(Form.CoUnit, "furlong");
  Form.SBForce->SetPosition(90);
  EXPECT_EQ(Quantities(), (TTexts{"47.24", "24.01", "90", "0.008"}));
  Pick(Form.CoUnit, "mm/g");
  EXPECT_EQ(Quantities(), (TTexts{"1200", "610", "90", "0.250"}));
  EXPECT_EQ(UnitCaptions(), TTexts(9, "mm"));
}

TEST_F(SettingPage, ATypedBladeOffsetIsConvertedOnlyWhenItsUnitChanges) {
  Connect();
  Type(Form.CBOffset, "0.2");
  // "Inch/oz" is picked twice on purpose: converting again would turn 0.008 into 0.00032.
  for (const auto& [unit, text] :
       {std::pair{"mm/g", "0.2"}, {"Inch/oz", "0.008"}, {"Inch/oz", "0.008"}, {"mm/g", "0.2"}}) {
    Pick(Form.CoUnit, unit);
    EXPECT_EQ(Form.CBOffset->Text(), text);
  }
}

TEST_F(SettingPage, AReadWithNoUnitChosenShowsTheBladeOffsetInMillimetres) {
  Connect();
  Pick(Form.CoUnit, "Inch/oz");
  Type(Form.CoUnit, "furlong");
  Cutter.SetMemory({.BladeOffset = 200});
  Act(Form.BuQuery);
  EXPECT_EQ(Form.CBOffset->Text(), "0.2");
  Type(Form.CBOffset, "0.3");  // a selected item would replace the converted text
  Pick(Form.CoUnit, "Inch/oz");
  // The read has set the unit of the text back to millimetres, so picking inches converts it: 0.3
  // x 0.04 = 0.012.
  EXPECT_EQ(Form.CBOffset->Text(), "0.012");
}

TEST_F(SettingPage, ABladeOffsetThatIsNoNumberStopsTheSwitchUntilItIsMended) {
  Connect();
  Type(Form.CBOffset, "1e308");
  Type(Form.CBOffset, "abc");
  Pick(Form.CoUnit, "Inch/oz");
  EXPECT_EQ(TakeMessages(), (TTexts{ErrorBox(OutOfRange("1e308")), ErrorBox(NotANumber("abc")),
                                    ErrorBox(NotANumber("abc"))}));
  // The switch has already converted length and width when it meets "abc", and leaves the force
  // and Label20 as they were.
  EXPECT_EQ(Quantities(), (TTexts{"47.24", "24.01", "80", "abc"}));
  EXPECT_EQ(Captions({Form.Label21, Form.Label20}), (TTexts{"Inch", "mm"}));
  Type(Form.CBOffset, "0.76");
  // Picking the same unit again completes the switch, so a stopped one must not count as done. The
  // offset becomes 0.76 x 0.04 = 0.0304.
  Pick(Form.CoUnit, "Inch/oz");
  EXPECT_EQ(Quantities(), (TTexts{"47.24", "24.01", "2.82", "0.0304"}));
}

TEST_F(SettingPage, TheBarsOutOfSightStillWriteTheirLabels) {
  // A step of this bar is worth 0.025, so position 10 reads 0.25.
  Form.SBOffset->SetPosition(10);
  Form.SBSpeed->SetPosition(17);
  EXPECT_EQ(Captions({Form.LaOffset, Form.LaSpeed}), (TTexts{"0.25", "17"}));
}

TEST(DecimalComma, IsForTheOperatorWhileTheCutterKeepsItsPoint) {
  TSession s(ltSerial, ',');
  s.Cutter.SetFault({.Garble = "0,20,80,175.5,1,0,1,3;"}, SettingsQuery);
  s.Connect();
  EXPECT_EQ(Captions({s.Form.CBOffset, s.Form.EdMeasure_x}), (TTexts{"0,1755", "500,0"}));
  s.ShowPage(s.Form.TabSheet2);
  s.Step(s.Form.UpDown1, 1);
  s.Type(s.Form.EdKVSII_Y_Offset, "0,5");
  EXPECT_EQ(s.Act(s.Form.BuKVSIIUpdate).at(0), "\033.D6;121;-20:");
  // With a decimal comma in force, a point typed by the operator is refused and nothing is
  // written, although the cutter's own 175.5 was read correctly above.
  s.Type(s.Form.EdTestDraw_X, "1.5");
  EXPECT_EQ(s.Act(s.Form.BuScale1), TTexts{});
  EXPECT_EQ(s.TakeMessages(), TTexts{ErrorBox(NotANumber("1.5"))});
}

}  // namespace

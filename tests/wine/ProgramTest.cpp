// The real executable, unmodified, through its real controls.

#include <gtest/gtest.h>

#include "tests/wine/Driver.h"

namespace {

using TTexts = std::vector<std::string>;

// Captions of the labels, each directly followed by its list. The order must match the expected
// values in the tests that read them all.
const TTexts SettingLists = {"Blade Offset",   "Media Type",    "Media Weight", "Auto Unroll",
                             "Vector Quality", "Vector Smooth", "Unit"};

TTexts TextsAfter(const TDriver& program, const TTexts& captions) {
  TTexts texts;
  for (const std::string& caption : captions) texts.push_back(TextOf(program.After(caption)));
  return texts;
}

TEST(Executable, StartsInItsInitialStateAndClosesWithZero) {
  const TDriver program;
  RECT inside;
  GetClientRect(program.Window, &inside);
  EXPECT_EQ(std::pair(inside.right, inside.bottom), std::pair(315L, 394L));
  // Comparing under the whole mask also proves that the sizing frame and the minimize and maximize
  // boxes are absent.
  EXPECT_EQ(GetWindowLongA(program.Window, GWL_STYLE) & WS_OVERLAPPEDWINDOW,
            WS_CAPTION | WS_SYSMENU);

  EXPECT_EQ(ItemsOf(program.ConnectionList()), TTexts{});
  EXPECT_EQ(TextsAfter(program, {"Model", "Version", "Paper Length (X)", "Paper Width (Y)",
                                 "Blade Force", "Unit"}),
            (TTexts{" ", " ", "0", "0", "0", "mm/g"}));
  EXPECT_EQ(TextOf(program.After("Paper Length (X)", 2)), "mm");
  EXPECT_EQ(ItemsOf(program.After("Blade Offset")),
            (TTexts{"0.000", "0.175", "0.250", "0.275", "0.300", "0.500", "0.750", "1.000"}));
  for (const std::string& list : SettingLists)
    EXPECT_FALSE(IsWindowEnabled(program.After(list))) << list;
  // These two are hidden, so only After can reach them; Find would throw.
  EXPECT_FALSE(IsWindowVisible(program.After("Blade Force", 3)));
  EXPECT_FALSE(IsWindowVisible(program.After("Blade Offset", 2)));
  for (const char* button : {"Connect", "Update", "Read Parameters"}) {
    EXPECT_FALSE(IsWindowEnabled(program.Find(button))) << button;
  }

  program.ShowPage(1);
  // Find looks only at visible controls, so these captions are resolved on the second page. The
  // trailing space in "Adjust " counts, because captions are compared exactly.
  EXPECT_EQ(TextsAfter(program, {"Length (X)", "Width (Y)", "Adjust "}),
            (TTexts{"500.0", "500.0", "0.0"}));
  for (const char* button : {"Scaling Test", "Calibrate", "KVSII Offset Update"}) {
    EXPECT_FALSE(IsWindowEnabled(program.Find(button))) << button;
  }
  EXPECT_FALSE(IsWindowEnabled(program.After("Adjust ", 2)));
  EXPECT_EQ(program.Close(), 0u);
}

TEST(Executable, CarriesItsIconAndVersion) {
  // Loading as a data file gives access to the resources without running the program's code.
  const HMODULE image = LoadLibraryExA(ProgramPath, nullptr, LOAD_LIBRARY_AS_DATAFILE);
  EXPECT_NE(LoadIconA(image, "MAINICON"), nullptr);
  FreeLibrary(image);

  std::vector<char> block(GetFileVersionInfoSizeA(ProgramPath, nullptr));
  // A failure stops the test here, before anything is looked up in an unfilled block.
  ASSERT_TRUE(GetFileVersionInfoA(ProgramPath, 0, static_cast<DWORD>(block.size()), block.data()));
  for (const auto& [name, text] : {std::pair{"CompanyName", "ZQV"},
                                   {"FileVersion", "2.0.3.1"},
                                   {"ProductVersion", "2.03-01"}}) {
    void* value = nullptr;
    UINT size = 0;
    const std::string path = R"(\StringFileInfo\040904E4\)" + std::string(name);
    ASSERT_TRUE(VerQueryValueA(block.data(), path.c_str(), &value, &size)) << name;
    // The value points into `block`, which must therefore outlive it and needs no separate
    // release.
    EXPECT_STREQ(static_cast<const char*>(value), text);
  }
}

TEST(Executable, ShowsBothKindsOfMessageAndItsTimersRunBehindThem) {
  const TDriver program;
  program.Type(program.ConnectionList(), "COM99");
  program.Click("Connect");
  // The message box is still open here. The button can come back only if the program's timers run
  // behind it, while the main window stays disabled.
  program.AwaitEnabled("Update");
  EXPECT_FALSE(IsWindowEnabled(program.Window));
  EXPECT_EQ(program.DismissMessage(), "[error] Port not open (Error: 2)");
  program.Click("Update");
  // No "[error] " in front: this message carries no icon, unlike the one above.
  EXPECT_EQ(program.DismissMessage(), "Please read the parameters from the cutter first.");
  EXPECT_EQ(program.Close(), 0u);
}

TEST(Executable, TheKeyboardKeepsItsPlaceWhileAButtonIsAway) {
  const TDriver program;
  const auto awaitFocus = [&](HWND control) {
    // In a combo box the focus sits in the child edit, so a child of the control counts as well.
    Await("the focus",
          [&] { return program.Focus() == control || IsChild(control, program.Focus()); });
  };
  // Posted, not sent: keys such as Tab are handled by the message loop, and sent messages go
  // straight to the window procedure, past it.
  const auto press = [&](WPARAM key) { PostMessageA(program.Focus(), WM_KEYDOWN, key, 0); };
  awaitFocus(program.ConnectionList());
  program.Type(program.ConnectionList(), "nothing");
  press(VK_TAB);
  awaitFocus(program.Find("Connect"));
  press(VK_RETURN);
  EXPECT_EQ(program.DismissMessage(), "No Machine Connected");

  program.AwaitEnabled("Update");
  // Focus was on "Connect" when it was pressed. Tab must go on from that place, first to the page
  // control and then to "Update", instead of starting over.
  for (const HWND next : {program.After("Version", 2), program.Find("Update")}) {
    // A key posted to a null window would land in the test's own message queue, so focus has to
    // exist first.
    Await("the keyboard", [&] { return program.Focus() != nullptr; });
    press(VK_TAB);
    awaitFocus(next);
  }
  press(VK_RETURN);
  program.DismissMessage();
  awaitFocus(program.Find("Update"));
}

// Runs each test once per link, with a simulated cutter and the real program. The cutter is a base
// class and `Program` a member, so the cutter is attached before the program starts and outlives
// it.
class OverEachLink : public testing::TestWithParam<TLinkedCutter::TLink>, protected TLinkedCutter {
 protected:
  OverEachLink() : TLinkedCutter(GetParam()) {}

  // Waits for the read that `button` began. The program does not wait for the identity, so on a
  // busy machine a read can end without asking for the offsets. An operator would read again, and
  // so do we, but say so.
  void AwaitWholeRead(const std::string& button, int page) {
    Program.AwaitEnabled(button);
    for (int again = 0; !OffsetsWereAskedFor(); ++again) {
      // Allows five further reads. The assertion leaves only this function, so the calling test
      // goes on after a failure.
      ASSERT_LT(again, 5) << "the offsets are never asked for";
      std::puts("No query for the offsets followed; reading again");
      Program.ShowPage(0);
      Program.Click("Read Parameters");
      Program.AwaitEnabled("Read Parameters");
      Program.ShowPage(page);
    }
  }

  // When both timers are overdue, the buttons can come back just before the query goes out.
  bool OffsetsWereAskedFor() const {
    const ULONGLONG limit = GetTickCount64() + 3000;
    // back() needs at least one recorded instruction, which the click before this wait has caused.
    while (Cutter.Instructions().back() != "\033.R5:") {
      if (GetTickCount64() > limit) return false;
      Sleep(1);
    }
    SendMessageA(Program.Window, WM_NULL, 0, 0);  // returns once the readings are shown
    return true;
  }

  // Clicks, and expects the cutter to be sent these instructions first.
  void ExpectClickToSend(const std::string& button, const TTexts& expected) {
    // Only what arrives after this point is compared. Instructions beyond the expected ones are
    // allowed.
    const std::size_t before = Cutter.Instructions().size();
    Program.Click(button);
    Await(button, [&] { return Cutter.Instructions().size() >= before + expected.size(); });
    // Both ends of the compared range must come from one copy, as the cutter may still be
    // recording.
    const TTexts all = Cutter.Instructions();
    EXPECT_EQ(TTexts(&all[before], &all[before] + expected.size()), expected) << button;
  }

  void Connect() {
    Program.Pick(Program.ConnectionList(), Entry);
    ExpectClickToSend("Connect", {"OH;", "\033.R1:", "\033.R3:", "\033.R4:"});
    AwaitWholeRead("Read Parameters", 0);
  }

  const TDriver Program;
};

// The suffix of each test name is looked up by the enum's value, so LinkNames must keep the order
// of TLink.
INSTANTIATE_TEST_SUITE_P(, OverEachLink,
                         testing::Values(TLinkedCutter::Serial, TLinkedCutter::Library,
                                         TLinkedCutter::DevicePath),
                         [](const auto& info) { return TLinkedCutter::LinkNames[info.param]; });

// Walks through a whole session: read, change units and settings, update, read back, scale,
// calibrate and shift the offsets. Each step builds on the state left by the one before.
TEST_P(OverEachLink, AnOperatorReadsUpdatesAndCalibrates) {
  const TTexts readings = {"Model", "Paper Length (X)", "Paper Width (Y)", "Blade Force"};
  Connect();
  EXPECT_EQ(TextsAfter(Program, readings), (TTexts{"Vendra II 52 Velq", "1200", "610", "80"}));
  EXPECT_EQ(TextsAfter(Program, SettingLists),
            (TTexts{"0.25", "Single", "Heavy", "Enable", "Fine", "Disable", "mm/g"}));

  // Opening a list and leaving it again picks nothing, though the native one preselects "0.250".
  SendMessageA(Program.After("Blade Offset"), CB_SHOWDROPDOWN, TRUE, 0);
  Program.Press(Program.After("Blade Offset"), VK_ESCAPE);
  Program.AwaitText(Program.After("Blade Offset"), "0.25");

  Program.Pick(Program.After("Unit"), "Inch/oz");
  // 1200 / 25.4 is 47.244. 610 / 25.4 is 24.0157 and shows as 24.01, so digits are cut, not
  // rounded.
  EXPECT_EQ(TextsAfter(Program, readings), (TTexts{"Vendra II 52 Velq", "47.24", "24.01", "2.82"}));
  // Picked in inches; after the return to millimetres, the cutter's value reads back as 0.5.
  Program.Pick(Program.After("Blade Offset"), "0.020");
  Program.Pick(Program.After("Vector Quality"), "Draft");
  Program.Pick(Program.After("Unit"), "mm/g");
  // End and then one step left gives 349, which is the value expected in the instruction below.
  Program.Press(Program.After("Blade Force", 3), VK_END);
  Program.Press(Program.After("Blade Force", 3), VK_LEFT);
  ExpectClickToSend("Update", {"\033.C1;16;5:", "\033.C1;17;0:", "\033.C1;18;1:", "\033.C1;19;0:",
                               "\033.C1;20;1:", "\033.C1;21;0:", "\033.C1;22;349:", "\033.C1;0;:"});
  Program.AwaitEnabled("Update");
  // These changes are not sent. Since the read brings back "Draft" and 349, the values must come
  // from the cutter and not from the screen.
  Program.Pick(Program.After("Vector Quality"), "Fine");
  Program.Press(Program.After("Blade Force", 3), VK_HOME);
  Program.Click("Read Parameters");
  AwaitWholeRead("Read Parameters", 0);
  EXPECT_EQ(TextsAfter(Program, {"Blade Force", "Blade Offset", "Vector Quality"}),
            (TTexts{"349", "0.5", "Draft"}));

  Program.ShowPage(1);
  Program.Type(Program.After("Width (Y)"), "250");
  // The length is still 500 mm and the width is now 250 mm. At 40 units per millimetre the
  // rectangle measures 20000 by 10000.
  ExpectClickToSend("Scaling Test", {"VS30;", "SP1;", "PR;", "PU0,0;",
                                     "PD0,0,20000,0,0,10000,-20000,0,0,-10000;", "PU;"});
  // Occurrence 1 is the second field with this caption, for the measured size. Measured over
  // drawn, times 10000, is sent: 500.5 / 500 gives 10010 and 247.5 / 250 gives 9900.
  Program.Type(Program.After("Length (X)", 1, 1), "500.5");
  Program.Type(Program.After("Width (Y)", 1, 1), "247.5");
  ExpectClickToSend(
      "Calibrate",
      {"\033.C6;1;10010:", "\033.C6;0;9900:", "\033.C1;0;:", "\033.C6;2;:", "PD;", "PU;"});

  Program.AwaitText(Program.After("KVS X Offset"), "3");
  // Seven clicks near the top of the up-down add 0.025 each, making 0.175.
  for (int click = 0; click < 7; ++click) Program.ClickAt(Program.After("Adjust ", 2), 8, 4);
  EXPECT_EQ(TextOf(Program.After("Adjust ")), "0.175");
  Program.Type(Program.After("Adjust ", 1, 1), "0.5");
  // The X offset becomes 3 + 0.175 = 3.175 mm, or 127 units at 40 per millimetre; -20 units are
  // the -0.5 mm read back below.
  ExpectClickToSend("KVSII Offset Update", {"\033.D6;127;-20:", "\033.C1;0;:", "OH;"});
  // Page 1 is passed because a repeated read goes through page 0, and the offsets can be found
  // only while their page shows.
  AwaitWholeRead("KVSII Offset Update", 1);
  Program.AwaitText(Program.After("KVS X Offset"), "3.175");
  Program.AwaitText(Program.After("KVS Y Offset"), "-0.5");
  EXPECT_EQ(Program.Close(), 0u);
}

TEST_P(OverEachLink, SilenceIsReportedAndTheWindowClosesOverAWaitingReader) {
  // Silence on the first query must end in a message, and the same program must then connect
  // normally. Silence on a later query leaves a read waiting, and closing must still end with code
  // 0.
  Cutter.SetFault({.Silent = true}, "\033.R1:");
  Program.Connect(Entry);
  EXPECT_EQ(Program.DismissMessage(), "No Machine Connected");
  Cutter.ClearFaults();
  Connect();
  Cutter.SetFault({.Silent = true}, "\033.R4:");
  Program.Click("Read Parameters");
  EXPECT_EQ(Program.Close(), 0u);
}

}  // namespace

#include "app/Unit1.h"
#include "tests/app/Fixture.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int);

namespace {

int RunProgram() { return WinMain(nullptr, nullptr, nullptr, 0); }

TEST(Program, ShowsOnlyTheMainWindowOpensNothingAndEndsWithZero) {
  TMachine machine;
  TTexts calls;
  machine.MessageLoop = [&] {
    machine.RunFor(5000);
    // The calls are taken while the loop still runs, so that those made at the end of the program
    // do not mix with those of the start.
    calls =
        machine.TakeCalls({"SetThreadPriority", "CreateFile", "Library", "Setup", "StartTimer"});
    EXPECT_TRUE(MainForm_->Visible());
    EXPECT_FALSE(Form1->Visible());
  };
  EXPECT_EQ(RunProgram(), 0);
  EXPECT_EQ(calls, TTexts{"SetThreadPriority 2"});
}

TEST(Program, AFailedStartIsShownUnderTheProgramsNameAndEndsWithOne) {
  TMachine machine;
  machine.ExecutablePath = R"(C:\my.tools\kELVANE.Old.exe)";
  machine.Fail("OpenThread", 12, 1);
  EXPECT_EQ(RunProgram(), 1);
  // An int carries no message text, so the box shows the bare "[error] ".
  machine.Before["SetThreadPriority"] = [] { throw 42; };
  EXPECT_EQ(RunProgram(), 1);

  ASSERT_EQ(machine.MessageBoxes.size(), 2u);
  EXPECT_TRUE(machine.MessageBoxes[0].starts_with("[error] Thread creation error: "));
  EXPECT_EQ(machine.MessageBoxes[1], "[error] ");
  // The title comes from the path: the folder goes, the name ends at its first dot and is put in
  // lower case, so "kELVANE.Old.exe" gives "kelvane".
  EXPECT_EQ(machine.MessageTitle, "kelvane");
}

using MainWindow = AppTest;

TEST_F(MainWindow, TabVisitsWhatCanBeUsedInTheOrderOfTheLines) {
  using TControls = std::vector<TControl*>;
  const auto tabOrder = [&] {
    TControls order{Form.NextTabStop(nullptr, true)};
    // Walks forward until the first control comes round again, checking at each step that going
    // backward returns to the control just left.
    for (TControl* next; (next = Form.NextTabStop(order.back(), true)) != order.front();) {
      EXPECT_EQ(Form.NextTabStop(next, false), order.back());
      order.push_back(next);
    }
    return order;
  };
  TMainForm_& f = Form;
  EXPECT_EQ(tabOrder(), (TControls{f.CBConnects, f.TSSetting, f.SBOffset, f.Button1, f.Button2,
                                   f.Memo1, f.Edit3}));
  Connect();
  EXPECT_EQ(tabOrder(),
            (TControls{f.CBConnects, f.TSSetting, f.SBForce, f.CBOffset, f.CBWeight, f.CBUnroll,
                       f.CBAccel, f.CBSmooth, f.CoUnit, f.BuUpdate, f.BuQuery, f.SBOffset,
                       f.SBSpeed, f.Button1, f.Button2, f.Memo1, f.Edit3}));
}

TEST_F(MainWindow, ActionButtonsComeBackTwoSecondsAfterTheFirstActionOfAPeriod) {
  Connect();
  const std::uint64_t start = Now();
  Click(Form.BuUpdate);
  RunFor(1000);
  Click(Form.BuQuery);
  // Counts from the first click, not the second: the buttons must still be off at 1999 ms and on
  // at 2000 ms.
  RunFor(static_cast<std::uint32_t>(start + 1999 - Now()));
  EXPECT_FALSE(Form.BuQuery->Enabled());
  RunFor(1);
  EXPECT_TRUE(Form.BuQuery->Enabled());
  EXPECT_FALSE(Form.Timer3->Enabled());
  EXPECT_FALSE(Form.BuConnect->Enabled());
}

using ShutDown = EachLinkTest;
ON_EACH_LINK(ShutDown);

// The machine also checks that no handle is left open, or closed under the reader.
TEST_P(ShutDown, IsPromptWithTheReaderSuspended) {
  Connect();
  const std::uint64_t start = Now();
  Quit();
  EXPECT_LT(Now() - start, 100u);
}

TEST_P(ShutDown, IsPromptWithTheReaderPollingOrBlocked) {
  Connect();
  Cutter.SetFault({.Silent = true}, IdentityQuery);
  Click(Form.BuQuery);
  const std::uint64_t start = Now();
  Quit();
  EXPECT_LT(Now() - start, 100u);
}

TEST(ShutDownDeathTest, EndsTheProcessWhenTheLibraryNeverLetsTheReaderGo) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const auto session = [] {
    TSession s(ltUsbLibrary);
    s.Device.Say("left over");
    s.Before["LibraryRead"] = [] { Sleep(INFINITE); };
    s.Connect();
    if (s.TakeMessages() != TTexts{NoMachine}) std::abort();
    // Bounds a Quit that hangs; an abort cannot pass for the exit code 0 expected below.
    After(1000, std::abort);
    s.Quit();
  };
  EXPECT_EXIT(session(), testing::ExitedWithCode(0), "TerminateProcess");
}

}  // namespace

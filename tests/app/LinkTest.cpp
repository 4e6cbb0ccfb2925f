/*
 * Checks how each link sends queries, waits for replies and recovers when reading, writing or
 * opening fails. Tests set a fault or hook on the simulated device, click, and compare the writes
 * and their times on the simulated clock. Click returns as soon as the window is free again, which
 * is needed to act during a wait or to measure one; Act also lets the aftermath run. The AnyLink
 * tests run on all three links, the others on the one they name.
 */
#include <fpu_control.h>

#include <cfenv>

#include "tests/app/Fixture.h"

namespace {

using namespace std::string_literals;

using AnyLink = EachLinkTest;
ON_EACH_LINK(AnyLink);

TEST_P(AnyLink, ReadsWithOneQueryAtATimeAndOnlyTheFixedPauses) {
  EXPECT_EQ(Connect(), AllQueries);
  EXPECT_EQ(Form.LaLength->Caption(), "1200");
  EXPECT_EQ(Form.LaKVSII_X_Offset->Caption(), "3");

  Cutter.SetFault({.Delay = 2900}, SettingsQuery);
  const std::uint64_t start = Now();
  EXPECT_EQ(Act(Form.BuQuery), AllQueries);
  const std::vector<std::uint64_t>& sent = Device.WriteTimes;
  // A serial write takes 20 ms itself, so the first gap is 70 ms there and 50 on the other links.
  const int write = Link == ltSerial ? 20 : 0;
  EXPECT_EQ(sent[0], start);
  EXPECT_NEAR(sent[1] - sent[0], write + 30 + 20, 1);
  // The reply takes 2900 ms, just inside the limit, and the next query must not go out before it.
  EXPECT_GE(sent[2] - sent[1], 2900u);
  EXPECT_EQ(sent[4] - sent[3], write + 30u + 200);
}

TEST_P(AnyLink, SilenceIsGivenUpAfterThreeSecondsAndItsLateReplyDropped) {
  Connect();
  Cutter.SetFault({.Delay = 3100}, ScaleQuery);
  Click(Form.BuQuery);
  EXPECT_NEAR(Now() - Device.WriteTimes.back(), 3010, 10);
  EXPECT_EQ(Device.Writes.back(), ScaleQuery);
  EXPECT_EQ(TakeMessages(), TTexts{NoMachine});
  // Takes the clock past the 3100 ms at which the late reply comes. If it were kept, the next read
  // would take it for the answer to its first query.
  RunFor(200);
  Cutter.ClearFaults();
  EXPECT_EQ(Act(Form.BuQuery), AllQueries);
}

TEST_P(AnyLink, WhatWasWaitingBeforeTheConnectIsNoReply) {
  DropDown();
  Pick(Form.CBConnects, Entry());
  // Said between the drop-down and the click, hence no call of Connect. Any of these taken as the
  // paper reply would show a length of 40 / 40 = 1.
  for (int i = 0; i < 3; ++i) Device.Say("0,0,40,40\r\n");
  Act(Form.BuConnect);
  EXPECT_EQ(Form.LaLength->Caption(), "1200");
}

TEST_P(AnyLink, AMissingIdentityDelaysTheNextCommandButDoesNotStopIt) {
  Connect();
  Cutter.SetFault({.Silent = true}, IdentityQuery);
  Click(Form.BuQuery);
  // Copied now, because Act empties the recorded times. The click has returned with the identity
  // still awaited, so this is the time of its query.
  const std::uint64_t asked = Device.WriteTimes.back();
  EXPECT_EQ(Act(Form.BuScale1).size(), 1u);
  EXPECT_NEAR(Device.WriteTimes.back() - asked, 3010, 10);
}

TEST_P(AnyLink, AnIdentityCountsOnlyInTimeAndForItsOwnRead) {
  Connect();
  Cutter.SetFault({.Delay = 3100}, IdentityQuery);
  Act(Form.BuQuery);
  EXPECT_EQ(Act(Form.BuUpdate), TTexts{});

  Cutter.SetFault({.Delay = 2500}, IdentityQuery);
  // This identity arrives 2500 ms after its query, about 500 ms into the second read, whose own
  // identity never comes. If it counted for that read, the update would go out.
  Click(Form.BuQuery);
  Cutter.SetFault({.Silent = true}, IdentityQuery);
  RunFor(2000);
  Act(Form.BuQuery);
  EXPECT_EQ(Act(Form.BuUpdate), TTexts{});
  EXPECT_EQ(TakeMessages(), (TTexts{ReadFirst, ReadFirst}));
}

TEST_P(AnyLink, AFailedOrEmptyReadIsNoReply) {
  Connect();
  Device.BeforeWrite = [&] {
    // Three writes on record mean that the fourth, the identity query, is about to go out. The
    // reply is due 100 ms later, after the failures set at 90.
    if (Device.Writes.size() != 3) return;  // until the identity is asked for
    Device.Say("");
    After(90, [&] {
      Fail("ReadFile", NotConnected);
      Fail("LibraryRead", NotConnected);
    });
    After(91, [&] { Device.Say(""); });  // ends a read that began before the failures
  };
  Cutter.SetFault({.Delay = 100}, IdentityQuery);
  Act(Form.BuQuery);
  // The caption keeps the name from the connect, yet the update is refused: a name on display does
  // not prove that the last read got one.
  EXPECT_EQ(Form.LaMName->Caption(), "Vendra II 52 Velq");
  EXPECT_EQ(Act(Form.BuUpdate), TTexts{});
  EXPECT_EQ(TakeMessages(), TTexts{ReadFirst});
}

// The library cannot report a short write as such; its stand-in reports a failed one.
TEST_P(AnyLink, AShortWriteStopsTheAction) {
  Connect();
  Device.DropsLastByte = true;
  // The closing colon is the byte that was lost. The update stops there instead of sending its
  // other seven writes.
  EXPECT_EQ(Act(Form.BuUpdate), TTexts{"\033.C1;16;2"});
  EXPECT_EQ(TakeMessages(), TTexts{NoMachine});
}

TEST_P(AnyLink, AnOpenThatFailsIsReportedAndLeavesNoLink) {
  Connect();
  Pick(Form.CBConnects, Entry());
  // Unplugged after the pick, so the entry is still in the list and the failure comes from opening
  // it.
  Device.Unplug();
  Act(Form.BuConnect);
  EXPECT_EQ(TakeMessages(),
            TTexts{Link == ltSerial ? "[error] Port not open (Error: 2)" : NoMachine});
  EXPECT_EQ(Device.OpenHandles, 0);
  Device.Unplugged = false;
  // The device is back, but the failed open has left nothing connected, so both buttons send
  // nothing until the next connect.
  EXPECT_EQ(Act(Form.BuQuery), TTexts{});
  EXPECT_EQ(Act(Form.BuScale1), TTexts{});
  EXPECT_EQ(TakeMessages(), (TTexts{NoMachine, NoMachine}));
}

TEST_P(AnyLink, ReconnectingWhileAReplyIsAwaitedLeaksNothing) {
  Connect();
  const TTexts handles = OpenHandles();
  Cutter.SetFault({.Silent = true}, IdentityQuery);
  Click(Form.BuQuery);
  Cutter.ClearFaults();
  Pick(Form.CBConnects, Entry());
  // The reconnect comes while the old link still waits for its identity. Handles of that link must
  // be gone afterwards, so the list equals the one from before.
  EXPECT_EQ(Act(Form.BuConnect), AllQueries);
  EXPECT_EQ(OpenHandles(), handles);
}

class SerialLink : public AppTest {
 protected:
  // The cast holds because AppTest uses the default link, which is serial, and Attach then returns
  // a TPort.
  TPort& Port = static_cast<TPort&>(Device);
};

TEST_F(SerialLink, NeedsAnActiveModemLineAndItsLineSettings) {
  // Any one of the four lines is enough; with none of them on, the connect below fails before it
  // writes.
  for (const DWORD line : {MS_CTS_ON, MS_DSR_ON, MS_RING_ON, MS_RLSD_ON}) {
    Port.ModemLines = line;
    EXPECT_EQ(Connect(), AllQueries);
  }
  const DCB& line = Port.Settings;
  // That is 9600 baud, 8 data bits, no parity and one stop bit, without CTS or DSR flow control,
  // and with DTR and RTS switched on.
  EXPECT_EQ((std::vector<unsigned>{line.BaudRate, line.ByteSize, line.Parity, line.StopBits,
                                   line.fOutxCtsFlow, line.fOutxDsrFlow, line.fDtrControl,
                                   line.fRtsControl}),
            (std::vector<unsigned>{9600, 8, 0, 0, 0, 0, 1, 1}));
  Fail("SetCommState", InvalidParameter, 1);
  EXPECT_EQ(Connect(), TTexts{});
  EXPECT_EQ(TakeMessages(), TTexts{"[error] Error updating DataControlBlock (Error: 87)"});
  EXPECT_EQ(Port.OpenHandles, 0);

  Port.ModemLines = 0;
  Pick(Form.CBConnects, Entry());
  // Not Act, whose wait would outlast the time in which the two buttons are disabled.
  Click(Form.BuConnect);
  EXPECT_EQ(TakeMessages(), TTexts{NoMachine});
  EXPECT_EQ(Port.OpenHandles, 0);
  EXPECT_FALSE(Form.BuUpdate->Enabled() || Form.BuKVSIIUpdate->Enabled());
  RunFor(2000);
  EXPECT_TRUE(Form.BuUpdate->Enabled() && Form.BuKVSIIUpdate->Enabled());
  EXPECT_EQ(Port.Writes, TTexts{});
}

TEST_F(SerialLink, AReplyEndsAtACarriageReturnHoweverItsBytesCome) {
  Connect();
  Cutter.SetFault({.Silent = true}, PaperQuery);
  Cutter.SetFault({.Silent = true}, SettingsQuery);
  After(100, [&] { Port.Say("0,0,40"); });
  // Joined to the first piece this reads "0,0,400,800", and 400 / 40 and 800 / 40 give the 10 and
  // 20 below. What follows the zero byte is skipped up to the carriage return. The s suffix keeps
  // the bytes after the zero, where a plain literal would be cut off.
  After(200, [&] { Port.Say("0,800\0ignored\r\n0,20,99,0,1,0,1,3;\r"s); });
  Act(Form.BuQuery);
  EXPECT_EQ(Form.LaLength->Caption() + " " + Form.LaWidth->Caption(), "10 20");
  EXPECT_EQ(Form.LaForce->Caption(), "99") << "the second line answers the second query";
}

TEST_F(SerialLink, ALineOfOver4095BytesIsNoReply) {
  Connect();
  // With the line feed that the previous reply left, 4095 bytes.
  const std::string longest = std::string(4085, ' ') + "0,0,40,80";
  // 4085 blanks and nine characters make 4094, and the line feed makes 4095. The width is 80 / 40
  // = 2. One blank more, below, and the line counts as silence.
  Cutter.SetFault({.Garble = longest}, PaperQuery);
  Act(Form.BuQuery);
  EXPECT_EQ(Form.LaWidth->Caption(), "2");
  Cutter.SetFault({.Garble = " " + longest}, PaperQuery);
  EXPECT_EQ(Act(Form.BuQuery), TTexts{PaperQuery});
  EXPECT_EQ(TakeMessages(), TTexts{NoMachine});
}

TEST_F(SerialLink, IsNoLongerWrittenToOnceAnotherKindOfEntryIsPicked) {
  Library.Devices[0];
  Connect();
  // Only picked, not connected: the serial link is still open, but the update goes by the kind of
  // entry now in the box.
  Pick(Form.CBConnects, "ZQV USB0");
  EXPECT_EQ(Act(Form.BuUpdate), TTexts{});
  EXPECT_EQ(TakeMessages(), TTexts{NoMachine});
}

TEST(LibraryLink, AReportedCountIsNotTrustedBeyondTheBuffer) {
  TSession s(ltUsbLibrary);
  s.Connect();
  s.Cutter.SetFault({.Garble = std::string(119, ' ') + "0,0,40,80"}, PaperQuery);
  // The paper reply is reported as 2^30 bytes long and still read, as the settings query follows.
  // The reply to that is reported as -7 bytes and counts as none.
  s.Device.BeforeWrite = [&] { s.Library.ReportedCount = s.Device.Writes.empty() ? 1 << 30 : -7; };
  EXPECT_EQ(s.Act(s.Form.BuQuery), (TTexts{PaperQuery, SettingsQuery}));
  EXPECT_EQ(s.TakeMessages(), TTexts{NoMachine});
}

TEST(LibraryLink, AReadThatIsHeldDoesNotHoldTheWindowAndIsRecoveredFrom) {
  TSession s(ltUsbLibrary);
  s.Connect();
  s.Before["LibraryRead"] = [&] {
    // Only the read for the identity is held, so the replies before it come as usual.
    if (s.Device.Writes.back() == IdentityQuery) Sleep(20'000);
  };
  const std::uint64_t start = Now();
  s.Act(s.Form.BuQuery);
  // The held read is still under way, so nothing may be sent, and the click has to give up rather
  // than wait out the 20 seconds.
  EXPECT_EQ(s.Act(s.Form.BuQuery), TTexts{});
  EXPECT_EQ(s.TakeMessages(), TTexts{NoMachine});
  EXPECT_LT(Now() - start, 10'000u);
  s.RunFor(20'000);
  s.Before.clear();
  // Once the read is released the link works again, but the values from before are not written
  // without a new read.
  EXPECT_EQ(s.Act(s.Form.BuScale2), TTexts{});
  EXPECT_EQ(s.TakeMessages(), TTexts{ReadFirst});
  EXPECT_EQ(s.Connect(), AllQueries);
}

TEST(LibraryLink, WhatTheLibraryDoesToTheFloatingPointStateChangesNoResult) {
  for (const char* call : {"LoadLibraryExA", "LibraryOpen", "LibraryClose", "LibraryWrite",
                           "LibraryPoll", "LibraryRead"}) {
    SCOPED_TRACE(call);
    TSession s(ltUsbLibrary);
    s.Before[call] = [] {
      std::fesetround(FE_UPWARD);
      const fpu_control_t singlePrecision = 0x007F;
      _FPU_SETCW(singlePrecision);
    };
    // 4000000040 / 40 is 100000001, which needs 27 bits. Single precision has 24 and would give
    // 100000000.
    s.Cutter.SetMemory({.PaperLength = 4'000'000'040});
    s.Connect();
    EXPECT_EQ(s.Form.LaLength->Caption(), "100000001") << "computed on the reader thread";
    s.ShowPage(s.Form.TabSheet2);
    s.Type(s.Form.EdMeasure_x, "500.5");
    // 10010 is 10000 * 500.5 / 500.
    EXPECT_TRUE(s.Act(s.Form.BuScale2).at(0).starts_with("\033.C6;1;10010:"));
    s.Type(s.Form.EdTestDraw_X, "475");
    s.Type(s.Form.EdMeasure_x, "500");
    // The difference of 25 is 5% of the measured 500, right on the limit, so an error in the last
    // bit could let the scale through.
    EXPECT_EQ(s.Act(s.Form.BuScale2), TTexts{}) << "exactly 5% is too much";
    EXPECT_EQ(s.TakeMessages().size(), 1u);
    std::fesetenv(FE_DFL_ENV);  // so that a failure does not spread
  }
}

TEST(DeviceLink, AProbeWaitsForTheReplyThatIsUnderWay) {
  TSession s(ltUsbDevice);
  s.Cutter.SetFault({.Delay = 2500}, OffsetsQuery);
  s.DropDown();
  s.Pick(s.Form.CBConnects, s.Entry());
  s.Click(s.Form.BuConnect);
  s.RunFor(100);
  // Only 200 ms are run here while the reply takes 2500, so the drop-down itself must wait for it.
  // A probe that cut in could take the offsets for its own answer.
  EXPECT_EQ(s.DropDown(), TTexts{s.Entry()});
  s.RunFor(100);
  EXPECT_EQ(s.Form.LaKVSII_X_Offset->Caption(), "3");
}

TEST(DeviceLink, ADeviceThatNeverStopsTalkingDoesNotHoldTheWindow) {
  TSession s(ltUsbDevice);
  s.Connect();
  s.Cutter.SetFault({.Silent = true});
  // Puts new data in place before every read, so the input never runs dry and no line ever ends.
  // The read must stop by itself, and the message shows that this is not treated as silence.
  s.Before["ReadFile"] = [&] { s.Device.Say("noise"); };
  s.Act(s.Form.BuQuery);
  EXPECT_EQ(s.TakeMessages(), TTexts{ErrorBox(NotANumber(""))});
}

TEST(DeviceLink, AWriteThatTakesOverThreeSecondsHasFailed) {
  TSession s(ltUsbDevice);
  s.Connect();
  // The session's own cutter is the first printer, put there by Attach.
  s.Printers[0].WritesBlock = true;
  const std::uint64_t start = Now();
  s.Click(s.Form.BuUpdate);
  EXPECT_NEAR(Now() - start, 3000, 2);
  EXPECT_EQ(s.TakeMessages(), TTexts{NoMachine});
}

}  // namespace

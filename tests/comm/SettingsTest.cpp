/*
 * Checks how line settings, buffer sizes, timeouts and control characters reach a simulated serial
 * port, and at what moment. The helpers flatten groups of DCB fields into number lists, so one
 * comparison covers a whole group. Each test sets values on Comm, opens the port and reads the
 * outcome from Port.Settings, Port.Timeouts or the recorded calls. Line settings take effect on an
 * open port, while the name, buffer sizes, suspend time and events must be set before opening.
 */
#include "tests/comm/Fixture.h"

namespace {

using CommSettings = CommTest;
using TNumbers = std::vector<unsigned>;

TNumbers Numbers(auto... values) { return {static_cast<unsigned>(values)...}; }

TNumbers Frame(const DCB& d) { return Numbers(d.BaudRate, d.ByteSize, d.Parity, d.StopBits); }

TNumbers Characters(const DCB& d) {
  return Numbers(d.XonChar, d.XoffChar, d.ErrorChar, d.EofChar, d.EvtChar);
}

// The order matches the TCommOption values, which a later test uses as indices into this list.
TNumbers OptionBits(const DCB& d) {
  return Numbers(d.fParity, d.fDsrSensitivity, d.fTXContinueOnXoff, d.fErrorChar, d.fNull);
}

TNumbers Flow(const DCB& d) {
  return Numbers(d.fOutxCtsFlow, d.fOutxDsrFlow, d.fDtrControl, d.fRtsControl, d.fOutX, d.fInX);
}

TEST_F(CommSettings, OpenAppliesTheDefaultsOverWhatTheDriverHad) {
  // Each of these values differs from the default expected below, so a field that Open left alone
  // would show up.
  Port.Settings = {
      .BaudRate = 1200, .Parity = 3, .EofChar = 26, .fNull = true, .fOutxCtsFlow = true};
  Comm.Open();
  EXPECT_EQ(TakeCalls({"CreateFileA", "Set", "GetCommState"}),
            (TTexts{"CreateFileA Com2", "SetCommMask 511", "SetCommTimeouts", "SetupComm 4096 2048",
                    "GetCommState", "SetCommState", "SetupComm 4096 2048", "SetCommMask 511"}));
  EXPECT_EQ(Frame(Port.Settings), Numbers(9600, 8, 0, 0));
  EXPECT_EQ(Characters(Port.Settings), Numbers(17, 19, 0, 0, 0));
  EXPECT_EQ(Numbers(Port.Settings.XonLim, Port.Settings.XoffLim), Numbers(1024, 1024));
  EXPECT_EQ(OptionBits(Port.Settings), Numbers(0, 0, 0, 0, 0));
  EXPECT_EQ(Flow(Port.Settings), Numbers(0, 0, 1, 1, 0, 0));
  // The names bind to the COMMTIMEOUTS members in declaration order.
  const auto [interval, readEach, readAll, writeEach, writeAll] = Port.Timeouts;
  EXPECT_EQ(Numbers(interval, readEach, readAll, writeEach, writeAll),
            Numbers(0xFFFFFFFF, 0, 1000, 3200, 0));
}

TEST_F(CommSettings, EachSpeedOpensWithItsRateAndWriteMultiplier) {
  // Rows are indexed by the TBaudRate value. The multiplier is 19200 divided by the row index with
  // the fraction dropped, and row 0 shares the value of row 1: 14400 is row 7, and 19200 / 7 gives
  // 2742.
  const unsigned cases[][2] = {{110, 19200},   {300, 19200},   {600, 9600},   {1200, 6400},
                               {2400, 4800},   {4800, 3840},   {9600, 3200},  {14400, 2742},
                               {19200, 2400},  {38400, 2133},  {56000, 1920}, {57600, 1745},
                               {115200, 1600}, {128000, 1476}, {256000, 1371}};
  for (int speed = br110; speed <= br256000; ++speed) {
    Comm.SetBaudRate(static_cast<TBaudRate>(speed));
    Open();
    EXPECT_EQ(Port.Settings.BaudRate, cases[speed][0]);
    EXPECT_EQ(Port.Timeouts.WriteTotalTimeoutMultiplier, cases[speed][1]);
    // The next speed needs a fresh opening, because the write multiplier is not updated on an open
    // port.
    Comm.Close();
  }
}

TEST_F(CommSettings, LineChangesReachAnOpenPortAtOnceButLeaveItsTimeouts) {
  // Preset so that the flow table below shows this bit keeping the driver's value: its fifth
  // number is 1 in every row.
  Port.Settings.fOutX = true;
  Open();
  // 9600 is already in force, so setting it again makes no call.
  Comm.SetBaudRate(br9600);
  EXPECT_EQ(TakeCalls(), TTexts{});

  Comm.SetBaudRate(br19200);
  Comm.SetDataBits(da7);
  Comm.SetStopBits(sb20);
  for (const auto& [parity, code] : {std::pair{paOdd, 1}, {paEven, 2}, {paMark, 3}, {paSpace, 4}}) {
    Comm.SetParity(parity);
    EXPECT_EQ(Frame(Port.Settings), Numbers(19200, 7, code, 2));
  }
  // Still the multiplier for 9600; opening at 19200 would have given 2400.
  EXPECT_EQ(Port.Timeouts.WriteTotalTimeoutMultiplier, 3200u);

  for (int option = coParityCheck; option <= coNullStrip; ++option) {
    // The set replaces the previous one, so the bit from the last pass must be clear again.
    Comm.SetOptions({static_cast<TCommOption>(option)});
    TNumbers expected(5);
    expected[option] = 1;
    EXPECT_EQ(OptionBits(Port.Settings), expected);
  }

  const std::pair<TFlowControl, TNumbers> flows[] = {{fcCTS, {1, 0, 1, 2, 1, 0}},
                                                     {fcSoftware, {0, 0, 1, 1, 1, 0}},
                                                     {fcDTR, {0, 1, 2, 1, 1, 0}},
                                                     {fcNone, {0, 0, 1, 1, 1, 0}}};
  for (const auto& [flow, bits] : flows) {
    Comm.SetFlowControl(flow);
    EXPECT_EQ(Flow(Port.Settings), bits);
  }
}

TEST_F(CommSettings, PortSettingsAreTakenOnlyWhileClosed) {
  const auto configure = [&](const char* name, WORD size, TCommEventTypes events) {
    Comm.SetDeviceName(name);
    Comm.SetReadBufSize(size);
    // One more than the read size, so swapped buffer sizes would be noticed.
    Comm.SetWriteBufSize(size + 1);
    Comm.SetSuspendTime(size);
    Comm.SetMonitorEvents(events);
  };
  Ports["COM2"];
  configure("COM2", 100, {evRxChar, evRing});
  EXPECT_EQ(TakeCalls({"Set"}), TTexts{});
  Open();
  // The port is open, so none of these values may be taken; the second opening must still show
  // COM2 and 100.
  configure("COM9", 200, {evBreak});
  Comm.Close();
  TakeCalls();
  Comm.Open();
  EXPECT_EQ(TakeCalls({"CreateFileA", "SetupComm"}),
            (TTexts{"CreateFileA COM2", "SetupComm 100 101", "SetupComm 100 101"}));
  EXPECT_EQ(Ports["COM2"].Mask, 0x101u);
  EXPECT_EQ(Comm.SuspendTime(), 100u);
}

TEST_F(CommSettings, WritingACharacterAppliesTheLineAgainButAssigningDoesNot) {
  Open();
  TCommEventChars other(nullptr);
  other.SetXOnChar(1);
  other.SetXOffChar(2);
  other.SetErrorChar(3);
  other.SetEofChar(4);
  other.SetEvtChar(5);
  // Index 6 lies beyond the five characters, and 99 must turn up in none of them.
  other.SetEventChar(6, 99);
  Comm.EventChars()->Assign(&other);
  EXPECT_EQ(TakeCalls(), TTexts{});
  // The value is already 1 after Assign, yet writing it applies the line and carries the other
  // four characters out too.
  Comm.EventChars()->SetXOnChar(1);
  EXPECT_EQ(Characters(Port.Settings), Numbers(1, 2, 3, 4, 5));

  EXPECT_EQ(ErrorOf([&] { other.Assign(&Comm); }), "Cannot assign a TComm to a TCommEventChars");
  EXPECT_EQ(ErrorOf([&] { other.Assign(nullptr); }), "Cannot assign a nil to a TCommEventChars");
}

TEST_F(CommSettings, ARefusedChangeRaisesAndGoesOutWithTheNextOne) {
  Open();
  // Error 87 hits one SetCommState call; the next one goes through.
  Fail("SetCommState", 87, 1);
  EXPECT_EQ(ErrorOf([&] { Comm.SetBaudRate(br300); }),
            "Error updating DataControlBlock (Error: 87)");
  // The exception must not leave the lock held.
  EXPECT_TRUE(LockIsFree());
  Comm.SetStopBits(sb15);
  // The refused 300 was kept by the component, so it reaches the port together with the new stop
  // bits.
  EXPECT_EQ(Frame(Port.Settings), Numbers(300, 8, 0, 1));
}

}  // namespace

/*
 * Checks the calls that TComm makes to the driver of a simulated port: opening, writing, reading,
 * querying and closing, with failures at each stage. Tests set the faults and pending operations
 * on the machine and then compare results, recorded driver calls and elapsed machine time. Many
 * also check that the lock is free afterwards, since a lock that stays held would block the next
 * call from another thread.
 */
#include "tests/comm/Fixture.h"

namespace {

using CommPort = CommTest;

TEST_F(CommPort, EachFailureOfOpenRaisesWithTheLockReleased) {
  // The flag tells whether the port stays open after the failure. Once the handle has been
  // accepted, a failing step raises but leaves it open, so the caller still has to call Close.
  const std::tuple<const char*, const char*, bool> cases[] = {
      {"CreateFileA", "Port not open (Error: 31)", false},
      {"GetFileType", "Port not open (Error: -1)", false},
      {"SetCommTimeouts", "Error updating CommTimeouts (Error: 31)", true},
      {"SetCommState", "Error updating DataControlBlock (Error: 31)", true},
      {"SetupComm", "Error initializing Read/Write Buffers (Error: 31)", true},
      {"OpenThread", "Thread creation error: ", true}};
  for (const auto& [function, message, staysOpen] : cases) {
    SCOPED_TRACE(function);
    Fail(function, 31);
    const std::string error = ErrorOf([&] { Comm.Open(); });
    // Withdraws the fault, so that the checks and the next case run on a working driver.
    Fail(function, 0, 0);
    EXPECT_TRUE(error.starts_with(message)) << error;
    EXPECT_TRUE(LockIsFree());
    EXPECT_EQ(Comm.Enabled(), staysOpen);
    EXPECT_EQ(Port.OpenHandles, staysOpen);
    // A failing SetupComm is the one case that finds the event thread already waiting.
    EXPECT_EQ(Port.Wait.Record != nullptr, function == std::string("SetupComm")) << "event thread";
    Comm.Close();
  }
  Comm.CheckOpen();
  Open();
  EXPECT_EQ(ErrorOf([&] { Comm.Open(); }), "Port already assigned (open) (Error: -1)");
  EXPECT_TRUE(LockIsFree());
  EXPECT_TRUE(Comm.Enabled());
}

TEST_F(CommPort, AClosedPortAnswersWithoutTouchingTheDriver) {
  TakeCalls();
  char byte = 'x';
  for (const int result : {Comm.Write(&byte, 1), Comm.WriteEx(&byte, 1, 1), Comm.Read(&byte, 1),
                           Comm.InQueCount(), Comm.OutQueCount()}) {
    EXPECT_EQ(result, -1);
  }
  // A closed port answers true here, the same answer that a failed query gives for each index in a
  // later test.
  EXPECT_TRUE(Comm.GetModemState(9));
  EXPECT_FALSE(Comm.GetComState(1));
  Comm.PurgeIn();
  Comm.PurgeOut();
  Comm.Close();
  EXPECT_EQ(ErrorOf([&] { Comm.SetBREAKState(true); }), "Port not open (Error: -1)");
  EXPECT_EQ(TakeCalls(), TTexts{});
}

TEST_F(CommPort, WriteWaitsForTheDriverAndReportsWhatItTook) {
  Open();
  EXPECT_EQ(Comm.Write("now", 3), 3);
  Port.PendingPolls = 2000;
  const std::uint64_t start = Now();
  EXPECT_EQ(Comm.Write("later", 5), 5);
  // Write polls without pausing, so even 2000 polls take no machine time.
  EXPECT_EQ(Now(), start);
  EXPECT_EQ(Port.Writes, (TTexts{"now", "later"}));

  TakeCalls();
  // Ends the write after 2 of its 9 bytes; Write reports those 2 and then clears the error.
  Before["GetOverlappedResult"] = [&] { Port.Write.End(Aborted, 2); };
  EXPECT_EQ(Comm.Write("cut short", 9), 2);
  Fail("WriteFile", NotConnected);
  EXPECT_EQ(Comm.Write("lost", 4), 0);
  EXPECT_EQ(TakeCalls(), (TTexts{"WriteFile", "GetOverlappedResult", "ClearCommError", "WriteFile",
                                 "ClearCommError"}));

  Before["WriteFile"] = [] { throw std::bad_alloc(); };
  EXPECT_EQ(Comm.Write("lost", 4), 0);
  EXPECT_TRUE(LockIsFree());
}

TEST_F(CommPort, AWriteThatIsGivenUpGoesOnWithoutTheCallersBuffer) {
  Open();
  Port.PendingPolls = 5000;
  const std::uint64_t start = Now();
  auto buffer = std::make_unique<std::string>("abandoned");
  // WriteEx polls once per millisecond and gives up after 1000 polls. There is no pause after the
  // last poll, which makes 999 ms.
  EXPECT_EQ(Comm.WriteEx(buffer->data(), 9, 1), 0);
  EXPECT_EQ(TakeCalls({"GetOverlappedResult"}).size(), 1000u);
  EXPECT_EQ(Now() - start, 999u);
  *buffer = "overwrite";
  // The caller's text has been overwritten and is now freed, yet the port still receives
  // "abandoned", so the write must work from a copy of its own.
  buffer.reset();
  Port.FinishWrite();
  EXPECT_EQ(Port.Writes, TTexts{"abandoned"});
}

// The machine fails the test if a pending record is used again or its port closed.
TEST_F(CommPort, AWriteThatIsGivenUpEndsBeforeTheNextWriteAndBeforeClose) {
  Fail("OpenThread", 8, 1);  // so that no event thread purges the port
  // Open raises, but as the first test shows, the port stays open after this failure.
  EXPECT_THROW(Comm.Open(), Exception);
  Comm.SetWriteTimeout(0);
  Port.PendingPolls = 3;
  EXPECT_EQ(Comm.WriteEx("first", 5, 1), 0);
  EXPECT_EQ(Comm.Write("second", 6), 6);
  EXPECT_EQ(Comm.WriteEx("third", 5, 1), 0);
  Comm.Close();
  // The two writes that were given up never reach the port: "first" ends when "second" begins, and
  // "third" ends at Close.
  EXPECT_EQ(Port.Writes, TTexts{"second"});
}

TEST_F(CommPort, ReadGivesWhatArrivesBeforeTheDriverEndsIt) {
  Open();
  char buffer[8] = {};
  Port.Say("abcdef");
  EXPECT_EQ(Comm.Read(buffer, 0), 0);
  EXPECT_EQ(Comm.Read(buffer, 4), 4);
  EXPECT_EQ(Comm.InQueCount(), 2);
  // Three bytes are asked for and two are left. The read returns those two, and the zeroed buffer
  // still ends the text.
  EXPECT_EQ(Comm.Read(buffer + 4, 3), 2);
  EXPECT_STREQ(buffer, "abcdef");

  EXPECT_EQ(Comm.Read(buffer, 4), 0);
  After(300, [&] { Port.Say("xy"); });
  // The read is already waiting when the bytes come and returns with 2, short of the 4 it asked
  // for.
  EXPECT_EQ(Comm.Read(buffer, 4), 2);
  After(300, [&] { Port.Read.End(Aborted, 1); });
  EXPECT_EQ(Comm.Read(buffer, 4), 1);
  Port.Unplug();
  EXPECT_EQ(Comm.Read(buffer, 4), 0);
  // An unplugged port that is still open answers 0, unlike the -1 of a closed one.
  EXPECT_EQ(Comm.InQueCount(), 0);
}

TEST_F(CommPort, CloseWaitsForAReadThatIsUnderWay) {
  Open();
  char buffer[4];
  int read = -2;
  TFunctionThread reader([&] { read = Comm.Read(buffer, 4); });
  // Gives the reader time to begin its read, so that Close finds it under way.
  Sleep(10);
  After(300, [&] { Port.Say("xy"); });
  Comm.Close();
  reader.WaitFor();
  EXPECT_EQ(read, 2);
}

TEST_F(CommPort, AReadThatLosesTheLockToCloseGivesNothing) {
  Open();
  Port.Messages = {"xy"};
  char buffer[4];
  int read = -2;
  // Holds the reader back at the lock until the port is closed. The bytes are there, but it must
  // return 0 rather than touch the closed handle.
  Comm.Lock();
  TFunctionThread reader([&] { read = Comm.Read(buffer, 4); });
  Sleep(10);
  Comm.Close();
  Comm.Unlock();
  reader.WaitFor();
  EXPECT_EQ(read, 0);
}

TEST_F(CommPort, EachIndexReportsItsOwnLineOrHold) {
  Open();
  const auto indicesOn = [](auto query) {
    std::vector<int> on;
    for (int index = -1; index <= 6; ++index) {
      if (query(index)) on.push_back(index);
    }
    return on;
  };
  const auto lines = [&](int index) { return Comm.GetModemState(index); };
  for (int line = 1; line <= 4; ++line) {
    // The shift gives one line at a time, from 0x10 for index 1 to 0x80 for index 4.
    Port.ModemLines = 0x08 << line;
    EXPECT_EQ(indicesOn(lines), std::vector{line});
  }
  Fail("GetCommModemStatus", NotSupported);
  // When the query fails, all eight indices from -1 to 6 answer true.
  EXPECT_EQ(indicesOn(lines).size(), 8u);

  // Index 1 reports the CTS hold, and so do the indices that have no hold of their own: -1, 0 and
  // 6.
  const std::pair<COMSTAT, std::vector<int>> holds[] = {{{.fCtsHold = true}, {-1, 0, 1, 6}},
                                                        {{.fDsrHold = true}, {2}},
                                                        {{.fRlsdHold = true}, {3}},
                                                        {{.fXoffHold = true}, {4}},
                                                        {{.fXoffSent = true, .cbOutQue = 7}, {5}}};
  for (const auto& [status, indices] : holds) {
    Port.Status = status;
    EXPECT_EQ(indicesOn([&](int index) { return Comm.GetComState(index); }), indices);
  }
  EXPECT_EQ(Comm.OutQueCount(), 7);
}

TEST_F(CommPort, LinesAndPurgesSendTheirCodes) {
  Open();
  for (const bool state : {false, true}) {
    Comm.SetDTRState(state);
    Comm.SetRTSState(state);
    Comm.SetXONState(state);
    Comm.SetBREAKState(state);
  }
  Comm.PurgeIn();
  Comm.PurgeOut();
  const std::string escape = "EscapeCommFunction ";
  // Each group of four codes runs DTR, RTS, XON, break, first off and then on, with a full purge
  // after the break. PurgeIn sends 2 + 8 = 10 and PurgeOut 1 + 4 = 5, each pairing abort with
  // clear.
  EXPECT_EQ(TakeCalls(), (TTexts{escape + "6", escape + "4", escape + "1", escape + "9",
                                 "PurgeComm 15", escape + "5", escape + "3", escape + "2",
                                 escape + "8", "PurgeComm 15", "PurgeComm 10", "PurgeComm 5"}));

  Fail("EscapeCommFunction", NotSupported);
  EXPECT_EQ(ErrorOf([&] { Comm.SetBREAKState(true); }), "EscapeCommFunction failure (Error: 50)");
  // The exception comes before the purge, so a failed break leaves the queued bytes alone.
  EXPECT_EQ(TakeCalls({"PurgeComm"}), TTexts{});
  EXPECT_TRUE(LockIsFree());
}

}  // namespace

/*
 * Checks how events of the simulated port reach the handlers of TComm, and how closing ends the
 * thread that waits for them. The fixture gives the handlers recorders that share one list; a test
 * raises a mask, lets the machine run briefly and compares the names recorded. The later tests
 * make the driver fail or delay at awkward moments and check that Close still returns promptly.
 */
#include <algorithm>

#include "tests/comm/Fixture.h"

namespace {

class CommEvents : public CommTest {
 protected:
  CommEvents() {
    Comm.OnBreak = Note("break");
    Comm.OnCts = Note("cts");
    Comm.OnDsr = Note("dsr");
    Comm.OnRing = Note("ring");
    Comm.OnRlsd = Note("rlsd");
    Comm.OnRxFlag = Note("flag");
    Comm.OnTxEmpty = Note("empty");
    Comm.OnError = [this](TObject* sender, int errors) { Note("error", errors)(sender); };
    Comm.OnRxChar = [this](TObject* sender, DWORD count) { Note("char", count)(sender); };
    Comm.OnComStatEvent = [this](TObject* sender, DWORD mask, COMSTAT status) {
      Note("status " + std::to_string(mask), status.cbInQue)(sender);
    };
  }

  // Makes a handler that records its name, with the value if there is one, and checks that it is
  // called for Comm and on the thread that built the fixture.
  TNotifyEvent Note(std::string name, std::optional<DWORD> value = {}) {
    if (value) name += " " + std::to_string(*value);
    return [this, name](TObject* sender) {
      EXPECT_EQ(sender, &Comm);
      EXPECT_EQ(std::this_thread::get_id(), FMainThread);
      FFired.push_back(name);
    };
  }

  // Empties the list as it returns it, so each call reports its own events. Called with 0, it
  // shows whether anything is still to come.
  TTexts EventsAfter(DWORD mask) {
    Port.Raise(mask);
    RunFor(5);
    return std::exchange(FFired, {});
  }

 private:
  const std::thread::id FMainThread = std::this_thread::get_id();
  TTexts FFired;
};

TEST_F(CommEvents, FireOnTheMainThreadInTheirFixedOrder) {
  Open();
  // With no bytes in the queue, EV_RXCHAR fires the status event but not OnRxChar.
  EXPECT_EQ(EventsAfter(EV_RXCHAR), TTexts{"status 1 0"});
  const std::pair<DWORD, const char*> singles[] = {
      {0x40, "break"}, {0x08, "cts"},  {0x10, "dsr"},   {0x100, "ring"},
      {0x20, "rlsd"},  {0x02, "flag"}, {0x04, "empty"}, {0x80, "error 0"}};
  for (const auto& [mask, name] : singles) {
    EXPECT_EQ(EventsAfter(mask), (TTexts{name, "status " + std::to_string(mask) + " 0"}));
  }
  Port.Messages = {"12345"};
  Port.Errors = 8;
  // All nine bits are set, 0x1FF = 511, and the handlers follow their own order, not that of the
  // bits: "char" has the lowest bit but comes seventh.
  EXPECT_EQ(EventsAfter(0x1FF), (TTexts{"break", "cts", "dsr", "error 8", "ring", "rlsd", "char 5",
                                        "flag", "empty", "status 511 5"}));

  Fail("ClearCommError", NotConnected);
  // When the status cannot be read, errors and byte count are taken as 0, so OnRxChar stays
  // silent. The mask is 0x80 + 0x01 = 129.
  EXPECT_EQ(EventsAfter(EV_ERR | EV_RXCHAR), (TTexts{"error 0", "status 129 0"}));
}

TEST_F(CommEvents, AnEventDuringADispatchEndsTheNextWaitAtOnce) {
  Open();
  Comm.OnCts = [&](TObject*) { Port.Raise(EV_DSR); };
  EXPECT_EQ(EventsAfter(EV_CTS), (TTexts{"status 8 0", "dsr", "status 16 0"}));
}

TEST_F(CommEvents, CloseEndsTheWaitThenPurgesThenClosesTheHandle) {
  Open();
  Comm.Close();
  TTexts calls = TakeCalls({"SetCommMask", "PurgeComm", "CloseHandle port"});
  calls.erase(std::unique(calls.begin(), calls.end()), calls.end());  // the mask is cleared again
  EXPECT_EQ(calls, (TTexts{"SetCommMask 0", "PurgeComm 15", "CloseHandle port"}));
  EXPECT_EQ(EventsAfter(0), TTexts{});
}

TEST_F(CommEvents, ADispatchThatIsQueuedAtCloseReachesNoEvent) {
  Open();
  Port.Raise(EV_CTS);
  // Sleep lets the event thread pick up the event, but the main thread handles no messages until
  // after Close.
  Sleep(5);
  Comm.Close();
  EXPECT_EQ(EventsAfter(0), TTexts{});
}

TEST_F(CommEvents, AHandlerThatRaisesEndsTheEventsUntilTheNextOpen) {
  Open();
  Comm.OnCts = [](TObject*) { throw Exception("from the handler"); };
  EXPECT_EQ(EventsAfter(EV_BREAK | EV_CTS | EV_DSR), TTexts{"break"});
  EXPECT_EQ(EventsAfter(EV_DSR), TTexts{});
  EXPECT_TRUE(MessageBoxes.empty());
  Comm.Close();
  // The event thread does the purging, and it ended with the exception.
  EXPECT_EQ(TakeCalls({"PurgeComm"}), TTexts{});
  Open();
  EXPECT_EQ(EventsAfter(EV_DSR), (TTexts{"dsr", "status 16 0"}));
}

TEST_F(CommEvents, FailingWaitsNeitherSpinNorDelayClose) {
  const std::function<void()> faults[] = {
      [&] { Fail("WaitCommEvent", NotSupported); },
      [&] { Fail("WaitForCompletion", InvalidHandle); },
      [&] { Before["WaitForCompletion"] = [&] { Port.Wait.End(Aborted); }; }};
  for (const auto& fault : faults) {
    fault();
    Open();
    RunFor(1010);
    // A failed wait is retried after 100 ms: 1010 ms hold ten tries, the first one being forgotten
    // by Open.
    EXPECT_EQ(TakeCalls({"WaitCommEvent"}).size(), 10u);
    const std::uint64_t start = Now();
    Comm.Close();
    EXPECT_EQ(Now(), start);
    EXPECT_EQ(EventsAfter(0), TTexts{});
    Fail("WaitCommEvent", 0, 0);
    Fail("WaitForCompletion", 0, 0);
  }
}

TEST_F(CommEvents, CloseIsPromptWhenAWaitBeginsJustAfterTheMaskWasCleared) {
  // Open returns after 1 ms, with the event thread still in this delay, so Close clears the mask
  // before the wait begins.
  Before["WaitCommEvent"] = [] { Sleep(5); };
  After(1000, [&] { Port.Wait.End(Aborted); });  // or the test could never end
  for (const bool driverAcceptsIt : {false, true}) {
    Port.WaitsOnEmptyMask = driverAcceptsIt;
    Open();
    const std::uint64_t start = Now();
    Comm.Close();
    EXPECT_LT(Now() - start, 10u) << driverAcceptsIt;
  }
}

TEST_F(CommEvents, CloseReturnsEvenWhenTheDriverWillNotClearTheMask) {
  Open();
  Fail("SetCommMask", NotConnected);
  Comm.Close();
  EXPECT_EQ(Port.OpenHandles, 0);
}

}  // namespace

/*
 * Checks suspending, synchronised calls and timer failure against the simulated machine, where
 * Sleep costs virtual time only and the expected counts are exact.
 */
#include "toolkit/Thread.h"

#include <gtest/gtest.h>

#include "tests/FunctionThread.h"
#include "tests/Raises.h"
#include "tests/standin/Machine.h"
#include "toolkit/Timer.h"

namespace {

class Threads : public testing::Test, protected standin::TMachine {};

// Works for 50 ms, then suspends itself.
class TWorker final : public TThread {
 public:
  // Stopping here, not in a base class, keeps Rounds and Execute alive until the thread is done
  // with them.
  ~TWorker() override { Stop(); }

  std::atomic<int> Rounds = 0;

 private:
  void Execute() override {
    for (; !Terminated(); Suspend()) {
      Sleep(50);
      ++Rounds;
    }
  }
};

TEST_F(Threads, AResumeThatComesBeforeTheSuspendIsNotLost) {
  TWorker worker;
  Sleep(100);
  EXPECT_EQ(worker.Rounds, 0);
  // The first round runs from 100 to 150 ms. The second Resume comes at 110 and must cancel the
  // Suspend at 150, which gives a second round and no third.
  worker.Resume();
  Sleep(10);
  worker.Resume();
  Sleep(1000);
  EXPECT_EQ(worker.Rounds, 2);
}

TEST_F(Threads, SynchronisedCallsRunOnTheWaitingMainThreadAndRaiseInTheCaller) {
  TWorker thread;
  std::thread::id ranOn;
  std::string raised;
  TFunctionThread caller([&] {
    thread.Synchronize([&] { ranOn = std::this_thread::get_id(); });
    raised = ErrorOf([&] { thread.Synchronize([] { throw Exception("from the main thread"); }); });
  });
  // WaitFor has to serve synchronised calls while it waits, or both threads would block.
  EXPECT_TRUE(caller.WaitFor());
  EXPECT_EQ(ranOn, std::this_thread::get_id());
  EXPECT_EQ(raised, "from the main thread");
}

TEST_F(Threads, ATimerThatCannotStartRaisesAndStaysOff) {
  TTimer timer(nullptr, {.Interval = 100});
  Fail("StartTimer", 8);
  EXPECT_EQ(ErrorOf([&] { timer.SetEnabled(true); }), "Not enough timers available");
  EXPECT_FALSE(timer.Enabled());
}

}  // namespace

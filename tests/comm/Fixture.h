#pragma once

#include <gtest/gtest.h>

#include "comm/Comm.h"
#include "tests/FunctionThread.h"
#include "tests/Raises.h"
#include "tests/standin/Machine.h"

using namespace standin;

class CommTest : public testing::Test, protected TMachine {
 protected:
  // Returns with the event thread in its first wait and the calls so far forgotten.
  void Open() {
    Comm.Open();
    RunFor(1);
    TakeCalls();
  }

  bool LockIsFree() {
    TFunctionThread other([&] {
      Comm.Lock();
      Comm.Unlock();
    });
    const bool free = other.WaitFor(100);
    if (!free) Comm.Unlock();  // or the test could never end
    return free;
  }

  TPort& Port = Ports["Com2"];
  TComm Comm{nullptr};
};

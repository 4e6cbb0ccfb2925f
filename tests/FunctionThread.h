#pragma once

#include "toolkit/Thread.h"

// Runs a function on a thread of its own, from construction.
class TFunctionThread final : public TThread {
 public:
  explicit TFunctionThread(std::function<void()> body) : FBody(std::move(body)) { Resume(); }
  ~TFunctionThread() override { Stop(); }

 private:
  void Execute() override { FBody(); }

  std::function<void()> FBody;
};

#pragma once

#include <array>

#include "toolkit/Thread.h"

// Each time it is resumed, polls the main window's link for one reply, hands that to ParseReply and
// suspends itself. When the reply is overdue it gives the query up instead.
class ReadThread final : public TThread {
 public:
  explicit ReadThread(bool createSuspended);
  ~ReadThread() override { Stop(); }

  // Drops the serial bytes that were read but not delivered. Only while no reply is awaited.
  void ForgetInput();

 private:
  static constexpr std::size_t BufferSize = 4096;

  void Execute() override;

  // Each gives the reply's text, or null when there is none.
  const char* AwaitReply();
  const char* PollLink();
  const char* PollSerial();
  const char* NextLine();
  const char* UsbReply(std::size_t length);

  bool ShouldGiveUp() const;

  std::array<char, BufferSize> FReceived;  // the bytes of one read
  std::size_t FReceivedCount = 0;          // of a serial read
  std::size_t FPosition = 0;               // how far those have been taken
  std::array<char, BufferSize> FLine;      // the serial reply being collected
  std::size_t FLineLength = 0;             // BufferSize once the line is too long
};

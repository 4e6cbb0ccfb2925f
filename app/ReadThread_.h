#pragma once

#include <array>

#include "toolkit/Thread.h"

// Each time it is resumed, polls the main window's link for one reply, hands that to ParseReply and
// suspends itself. When the reply is overdue it gives the query up instead. It is the only
// reader of the link, so it is also resumed to drop what the link still holds.
class ReadThread final : public TThread {
 public:
  explicit ReadThread(bool createSuspended);
  ~ReadThread() override { Stop(); }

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
  void DropInput();
  void ForgetSerialInput();

  std::array<char, BufferSize> FReceived;  // the bytes of one read
  std::size_t FReceivedCount = 0;          // of a serial read
  std::size_t FPosition = 0;               // how far those have been taken
  std::array<char, BufferSize> FLine;      // the serial reply being collected
  std::size_t FLineLength = 0;             // BufferSize once the line is too long
};

/*
 * Does the link's reading on a thread of its own. Each pass of Execute either drains stale input
 * or waits for one reply, tells the form the outcome, and suspends until the next Resume. Serial
 * bytes are gathered into lines that may span several reads, while a USB read counts as a whole
 * reply. Both paths share FReceived, so the serial counters must be cleared whenever a USB reply
 * has overwritten it.
 */
#include "app/ReadThread_.h"

#include <algorithm>
#include <utility>

#include "app/MainForm.h"
#include "app/UsbDeviceIo.h"

namespace {

constexpr DWORD PollPeriod = 20;
// So that a device that never stops talking cannot hold the window.
constexpr int MostDroppedReplies = 32;

}  // namespace

ReadThread::ReadThread(bool createSuspended) {
  if (!createSuspended) Resume();
}

void ReadThread::Execute() {
  while (!Terminated()) {
    if (MainForm_->FDropping) {
      DropInput();
      MainForm_->FBusy = 0;
    } else if (const char* const reply = AwaitReply()) {
      MainForm_->ParseReply(reply);
    } else {
      MainForm_->GiveUpReply();
    }
    Suspend();
  }
}

void ReadThread::DropInput() {
  if (MainForm_->FLinkType == ltSerial) {
    MainForm_->Comm2->PurgeIn();
  } else {
    // PollLink sits in the condition, so draining ends at the first poll without a reply, or after
    // 32.
    for (int dropped = 0; dropped < MostDroppedReplies && PollLink();) ++dropped;
  }
  ForgetSerialInput();
}

void ReadThread::ForgetSerialInput() { FReceivedCount = FPosition = FLineLength = 0; }

bool ReadThread::ShouldGiveUp() const { return Terminated() || MainForm_->ReplyOverdue(); }

const char* ReadThread::AwaitReply() {
  const char* reply = NextLine();  // the last serial read may have held more than one
  while (!reply && !ShouldGiveUp()) {
    Pause(PollPeriod);
    if (!Terminated()) reply = PollLink();
  }
  // A blocked read can return long after its time.
  return ShouldGiveUp() ? nullptr : reply;
}

const char* ReadThread::PollLink() {
  const TMainForm_& form = *MainForm_;
  const std::span received(FReceived);
  switch (form.FLinkType) {
    case ltSerial: return PollSerial();
    case ltUsbLibrary:
      return UsbReply(
          form.FUsbLibrary.Receive(form.FUsbHandle, received.first<CUsbLibrary::ReadSize>()));
    case ltUsbDevice:
      return UsbReply(ReadDevice(form.FReadHandle, received.first<DeviceReadSize>()));
  }
  return nullptr;
}

const char* ReadThread::PollSerial() {
  TComm& port = *MainForm_->Comm2;
  const int waiting = port.InQueCount();
  if (waiting <= 0) return nullptr;
  // A negative result becomes 0 here; converted to std::size_t it would be a huge count.
  FReceivedCount = std::max(0, port.Read(FReceived.data(), std::min<DWORD>(waiting, BufferSize)));
  FPosition = 0;
  return NextLine();
}

const char* ReadThread::NextLine() {
  while (FPosition < FReceivedCount) {
    const char byte = FReceived[FPosition++];
    if (byte != '\r') {
      // At 4096 the line stops growing, and at its '\r' the length test drops it whole. A line of
      // 4095 still leaves room for the terminator.
      if (FLineLength < BufferSize) FLine[FLineLength++] = byte;
    } else if (const std::size_t length = std::exchange(FLineLength, 0); length < BufferSize) {
      FLine[length] = '\0';
      return FLine.data();
    }
  }
  return nullptr;
}

const char* ReadThread::UsbReply(std::size_t length) {
  // A read that brought nothing is no reply: it would pass for an identity with empty texts.
  if (length == 0) return nullptr;
  ForgetSerialInput();
  // In bounds, since USB reads ask for at most 256 bytes of the 4096.
  FReceived[length] = '\0';
  return FReceived.data();
}

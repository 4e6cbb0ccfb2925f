// Commands and replies: one query at a time, handed to the reader thread through FBusy.

#include <utility>

#include "app/MainForm.h"

using cutter::TVerdict;

namespace {

constexpr DWORD ReplyLimit = 3000;
constexpr DWORD PauseBeforeReading = 30;
// How long the reader may take to come back from a read that has been cancelled.
constexpr DWORD CancelLimit = 1000;
// A device path cannot say that it holds nothing, so its leftovers are read for this long.
constexpr DWORD DeviceDropTime = 20;

}  // namespace

// Returns once the text is written, without waiting for its reply.
void TMainForm_::SendCommand(TCommandId id) {
  AwaitReply();
  FLastCommandId = id;
  const std::string text = CommandText(id);
  if (!cutter::QueryText(id)) return WriteLink(text);

  FReplyCame = false;
  FReplyError.clear();
  DropLeftovers();
  FReplyDeadline = GetTickCount64() + ReplyLimit;
  WriteLink(text);
  FDropping = false;
  FBusy = 1;  // not before: after a failed write there is nothing to wait for
  Sleep(PauseBeforeReading);
  FReader->Resume();
}

std::string TMainForm_::CommandText(TCommandId id) const {
  switch (id) {
    case cmdTestSquare: return cutter::TestSquare(TestSize(), UnitOrMetric());
    case cmdCalibrate:
    case cmdCalibrateAlias:
      return cutter::ScaleCorrection(TestSize(), MeasuredSize(), FScaleX, FScaleY);
    default: return cutter::QueryText(id);
  }
}

// Replies do not say which query they answer, so a stray one would be taken for the next query's.
// Call this before asking anything, while no reply is awaited. Only a whole reply shows afterwards
// that nothing is left.
void TMainForm_::DropLeftovers() {
  if (!std::exchange(FLeftovers, true)) return;
  FReplyDeadline = GetTickCount64() + (FLinkType == ltUsbDevice ? DeviceDropTime : ReplyLimit);
  FDropping = true;
  FBusy = 1;
  FReader->Resume();
  AwaitReply();
}

// Returns when the last query, if any, has been answered or given up.
void TMainForm_::AwaitReply() {
  while (FBusy && !ReplyOverdue()) Sleep(1);
  // The reader gives up by itself, unless it is blocked in a read.
  const ULONGLONG limit = GetTickCount64() + CancelLimit;
  while (FBusy) {
    if (GetTickCount64() >= limit) throw ENoMachine();
    FReader->CancelBlockedIo();
    Sleep(1);
  }
}

bool TMainForm_::ReplyOverdue() const { return GetTickCount64() >= FReplyDeadline; }

// Whether a usable reply has come since the last "Connect" or "Read Parameters" began.
bool TMainForm_::WasRead(TCommandId query) const { return FQueriesRead & (1u << query); }

void TMainForm_::ParseReply(const char* text) {
  FReplyCame = true;
  try {
    const TVerdict verdict = StoreReply(text);
    if (verdict == TVerdict::Whole) FLeftovers = false;
    if (verdict != TVerdict::Unusable) {
      FQueriesRead |= 1u << FLastCommandId;
    } else {
      // If a stray reply was taken for the scale, the real one shows up here as a bad identity.
      FQueriesRead &= ~(1u << cmdReadScale);
    }
  } catch (const EConvertError& error) {
    FReplyError = error.Message();
  }
  FBusy = 0;
}

TVerdict TMainForm_::StoreReply(std::string_view reply) {
  const std::scoped_lock lock(FReplyLock);
  switch (FLastCommandId) {
    case cmdHardClip: cutter::ParseHardClip(reply, FPaperLength, FPaperWidth); break;
    case cmdReadSettings:
      cutter::ParseValues(reply, {&FSpeed, &FForce, &FBladeOffset, &FVectorQuality, &FVectorSmooth,
                                  &FUnroll, &FMedia});
      break;
    case cmdReadScale: cutter::ParseValues(reply, {&FScaleX, &FScaleY}); break;
    case cmdReadSensor: cutter::ParseValues(reply, {&FSensorOffsetX, &FSensorOffsetY}); break;
    case cmdReadIdent:
      cutter::ParseTexts(reply, {&FCName, &FModelName, &FVersionText, &FDate, &FTime});
      FIdentReceived = 1;
      return cutter::JudgeIdentity(reply, std::exchange(FLastIdentityReply, reply));
    default: return TVerdict::Unusable;
  }
  return TVerdict::Whole;  // a number that is missing has raised
}

void TMainForm_::GiveUpReply() {
  FReplyOwed = true;
  FBusy = 0;
}

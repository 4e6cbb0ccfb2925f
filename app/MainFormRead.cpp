// "Connect" and "Read Parameters", and what a write may rely on afterwards.

#include "app/MainForm.h"

namespace {

// Gives the identity reply time to come before Timer1 can tick.
constexpr DWORD PauseForIdentity = 200;

}  // namespace

void TMainForm_::BuConnectClick(TObject*) {
  BeginAction(BuConnect);
  ForgetWhatWasRead();
  if (!OpenLink()) throw ENoMachine();
  ReadParameters();
}

void TMainForm_::BuQueryClick(TObject*) {
  BeginAction(BuQuery);
  ForgetWhatWasRead();
  ReadParameters();
}

void TMainForm_::ForgetWhatWasRead() {
  Timer1->SetEnabled(false);
  Timer2->SetEnabled(false);
  FReadingsShown = FKvsOffsetsShown = FReadFailureShown = false;
  FQueriesRead = 0;
  AwaitReply();
  FQueriesRead = 0;  // again, since a reply to the last read must not count for this one
}

void TMainForm_::ReadParameters() {
  std::string firstError;
  for (const TCommandId query : {cmdHardClip, cmdReadSettings, cmdReadScale}) {
    SendCommand(query);
    AwaitReply();
    if (!FReplyCame) throw ENoMachine();
    if (firstError.empty()) firstError = FReplyError;
  }
  SendCommand(cmdReadIdent);
  Timer1->SetEnabled(true);
  Sleep(PauseForIdentity);
  if (firstError.empty()) return;
  FReadFailureShown = true;
  throw EConvertError(firstError);
}

// Whether the window shows this cutter, within this model's limits. Having read the identity is not
// enough: when it comes after Timer1, the force stays clamped to the previous model's range.
bool TMainForm_::ModelConfirmed() const {
  return FReadingsShown && WasRead(cmdReadIdent) && FAppliedModel == ModelName();
}

// The action buttons come back whatever was read, but what the cutter stores is never overwritten
// from values that did not come from it.
void TMainForm_::RequireReading(bool read) {
  if (!read) throw ENotice("Please read the parameters from the cutter first.");
}

// The KVS offsets, and the reset of the page "Adjust" that they lie on.

#include <utility>

#include "app/MainForm.h"
#include "cutter/Kvs.h"
#include "cutter/Models.h"

using cutter::TUnit;

namespace {

constexpr DWORD PauseBeforeReconnecting = 2000;

}  // namespace

void TMainForm_::TSSettingChange(TObject*) {
  if (const std::optional<TUnit> unit = Unit()) ResetAdjustEdits(*unit);
  ShowKvsOffsets();
}

void TMainForm_::ResetAdjustEdits(TUnit unit) {
  for (TEdit* const adjustment : {EdKVSII_X_Offset, EdKVSII_Y_Offset}) {
    adjustment->SetText(cutter::NoAdjustmentText(unit));
  }
  for (TEdit* const size : {EdTestDraw_X, EdTestDraw_Y, EdMeasure_x, EdMeasure_y}) {
    size->SetText(cutter::DefaultSizeText(unit));
  }
}

void TMainForm_::RequestKvsOffsets() {
  try {
    // A scale reply that was given up has the same form, and may have come since the last query.
    AwaitReply();
    FLeftovers |= std::exchange(FReplyOwed, false);
    SendCommand(cmdReadSensor);
  } catch (const ENoMachine&) {
    // The other readings are still to be shown. Timer2 will find no reply, and say so.
  }
  Timer2->SetEnabled(true);
}

void TMainForm_::Timer2Timer(TObject*) {
  if (FBusy && !ReplyOverdue()) return;
  Timer2->SetEnabled(false);
  ShowKvsOffsets();
  if (FReadFailureShown) return;  // one message is enough for one click
  AwaitReply();
  if (!FReplyCame) throw ENoMachine();
  if (!FReplyError.empty()) throw EConvertError(FReplyError);
}

void TMainForm_::ShowKvsOffsets() {
  const std::optional<TUnit> unit = Unit();
  if (!unit) return;
  FKvsOffsetsShown = WasRead(cmdReadSensor);
  const std::scoped_lock lock(FReplyLock);
  LaKVSII_X_Offset->SetCaption(cutter::KvsOffsetText(FSensorOffsetX, *unit));
  LaKVSII_Y_Offset->SetCaption(cutter::KvsOffsetText(FSensorOffsetY, *unit));
}

void TMainForm_::StoreKvsOffsets(double x, double y) {
  const std::scoped_lock lock(FReplyLock);
  FSensorOffsetX = x;
  FSensorOffsetY = y;
}

void TMainForm_::UpDown1ChangingEx(TObject*, bool&, short NewValue, TUpDownDirection) {
  ShowSteps(EdKVSII_X_Offset, UpDown1, NewValue);
}

void TMainForm_::UpDown2ChangingEx(TObject*, bool&, short NewValue, TUpDownDirection) {
  ShowSteps(EdKVSII_Y_Offset, UpDown2, NewValue);
}

void TMainForm_::UpDown1Click(TObject*, TUDBtnType) { ConvertSteps(EdKVSII_X_Offset); }

void TMainForm_::UpDown2Click(TObject*, TUDBtnType) { ConvertSteps(EdKVSII_Y_Offset); }

void TMainForm_::ShowSteps(TEdit* adjustment, const TUpDown* arrows, int steps) {
  adjustment->SetText(cutter::KvsOffsetText(steps, TUnit::Metric));
  if (!arrows->InRange(steps)) ConvertSteps(adjustment);  // no OnClick will follow to do it
}

void TMainForm_::ConvertSteps(TEdit* adjustment) {
  if (Unit() != TUnit::Inch) return;
  adjustment->SetText(cutter::ConvertOffsetText(adjustment->Text(), TUnit::Inch));
}

void TMainForm_::BuKVSIIUpdateClick(TObject*) {
  const std::optional<TUnit> unit = Unit();
  if (!unit) throw ENotice("Please choose a unit on the Setting page first.");
  RequireReading(ModelConfirmed() && (FKvsOffsetsShown || !cutter::ModelNamed(ModelName()).HasKvs));

  const cutter::TKvsOffsets offsets =
      cutter::AdjustedKvsOffsets({EdKVSII_X_Offset->Text(), EdKVSII_Y_Offset->Text()},
                                 {LaKVSII_X_Offset->Caption(), LaKVSII_Y_Offset->Caption()}, *unit);
  const std::string instruction = cutter::KvsInstruction(offsets);
  KVSOFFSET_outputevalue->SetCaption(instruction);
  WriteLink(instruction);
  WriteLink(cutter::ClosingInstruction);
  StoreKvsOffsets(offsets.X, offsets.Y);

  BeginAction(BuKVSIIUpdate);
  FKvsUpdateRuns = true;
  Sleep(PauseBeforeReconnecting);
  BuConnectClick(this);
}

// A timer must not end the update: its tick can overtake a click that was made meanwhile, and that
// click would add the adjustments again.
void TMainForm_::FormIdle(TObject*) {
  if (!FKvsUpdateRuns || Timer1->Enabled() || Timer2->Enabled()) return;
  FKvsUpdateRuns = false;
  BuKVSIIUpdate->SetEnabled(true);
}

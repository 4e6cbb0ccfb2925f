// Showing what was read, within the limits of the cutter's model.

#include <utility>

#include "app/MainForm.h"
#include "cutter/Models.h"
#include "cutter/Settings.h"
#include "toolkit/Numbers.h"

namespace {

void Enable(std::initializer_list<TControl*> controls, bool enabled) {
  for (TControl* const control : controls) control->SetEnabled(enabled);
}

void Select(TComboBox* list, int index) {
  list->SetItemIndex(index);
  // Typed text would otherwise outlast a reading that selects nothing.
  if (list->ItemIndex() < 0) list->SetText("");
}

}  // namespace

void TMainForm_::Timer1Timer(TObject*) {
  Timer1->SetEnabled(false);
  if (FIdentReceived.exchange(0)) ApplyModel(ModelName());
  ShowReadings();
  ShowIdentity();
  SelectSettings();
  CoUnitChange(this);
  // The selected item is only the band that the offset lies in; the text is its exact value.
  FOffsetTextUnit = UnitOrMetric();
  CBOffset->SetText(cutter::BladeOffsetText(FBladeOffset, FOffsetTextUnit));
  FReadingsShown = true;
}

void TMainForm_::ApplyModel(const std::string& name) {
  const cutter::TModel model = cutter::ModelNamed(name);
  const bool anotherModel = std::exchange(FAppliedModel, name).value_or(name) != name;

  Enable({BuUpdate, BuScale1, BuScale2, CBOffset, CBWeight, CBUnroll, CBAccel, CBSmooth, CoUnit},
         true);
  const bool mayHaveKvs = model.HasKvs || !model.Known;
  Enable({UpDown1, UpDown2}, mayHaveKvs);
  BuKVSIIUpdate->SetEnabled(mayHaveKvs && !FKvsUpdateRuns);
  CBMedia->SetEnabled(!model.Known);
  SBForce->SetVisible(true);
  Label29->SetVisible(true);
  SBSpeed->SetVisible(true);
  SBForce->SetMax(model.MaxForce);

  if (model.Known) {
    SBSpeed->SetMax(cutter::KnownModelMaxSpeed);
    BuKVSIIUpdate->SetVisible(model.HasKvs);
    Enable({EdKVSII_X_Offset, EdKVSII_Y_Offset}, model.HasKvs);
  }
  if (model.HasKvs) {
    RequestKvsOffsets();
  } else if (anotherModel) {
    // This model's offsets are not read, so an update would write it the previous cutter's.
    StoreKvsOffsets(0, 0);
    ShowKvsOffsets();
  }
}

void TMainForm_::ShowReadings() {
  const std::pair<TLabel*, double> readings[] = {
      {LaLength, FPaperLength},  {LaWidth, FPaperWidth},   {LaSpeed, FSpeed},
      {LaForce, FForce},         {LaOffset, FBladeOffset}, {LaAccel, FVectorQuality},
      {LaSmooth, FVectorSmooth}, {LaUnroll, FUnroll},      {LaMedia, FMedia},
      {LaXScale, FScaleX},       {LaYScale, FScaleY}};
  for (const auto& [label, value] : readings) label->SetCaption(FloatToStr(value));
}

void TMainForm_::ShowIdentity() {
  const std::scoped_lock lock(FReplyLock);
  LaCName->SetCaption(FCName);
  LaMName->SetCaption(FModelName);
  LaVer->SetCaption(FVersionText);
  LaDate->SetCaption(FDate);
  LaTime->SetCaption(FTime);
}

void TMainForm_::SelectSettings() {
  Select(CBWeight, cutter::WeightIndex(FSpeed));
  LaWeight->SetCaption(CBWeight->Text());
  Select(CBAccel, cutter::QualityIndex(FVectorQuality));
  Select(CBMedia, cutter::MediaIndex(FMedia));
  Select(CBUnroll, cutter::WholePart(FUnroll));
  Select(CBSmooth, cutter::WholePart(FVectorSmooth));
  SBForce->SetPosition(cutter::WholePart(FForce));
  Select(CBOffset, cutter::BladeOffsetIndex(FBladeOffset));
}

std::string TMainForm_::ModelName() const {
  const std::scoped_lock lock(FReplyLock);
  return FModelName;
}

bool TMainForm_::IsKnownModel(const std::string& name) { return cutter::ModelNamed(name).Known; }

// The two unit systems. Only texts are converted; the readings keep their units.

#include "app/MainForm.h"

using cutter::TUnit;

namespace {

constexpr int MicrometresPerOffsetStep = 25;

}  // namespace

// Empty after the operator has typed into the unit list.
std::optional<TUnit> TMainForm_::Unit() const {
  if (CoUnit->ItemIndex() < 0) return std::nullopt;
  return CoUnit->ItemIndex() == 1 ? TUnit::Inch : TUnit::Metric;
}

TUnit TMainForm_::UnitOrMetric() const { return Unit().value_or(TUnit::Metric); }

void TMainForm_::CoUnitChange(TObject*) {
  const std::optional<TUnit> unit = Unit();
  if (!unit) return;
  Label21->SetCaption(cutter::LengthUnitName(*unit));
  LaLength->SetCaption(cutter::PaperSizeText(FPaperLength, *unit));
  LaWidth->SetCaption(cutter::PaperSizeText(FPaperWidth, *unit));
  SwitchBladeOffsetList(*unit);
  SBForceChange(this);
  ShowUnitCaptions(*unit);
}

void TMainForm_::SwitchBladeOffsetList(TUnit unit) {
  const int selected = CBOffset->ItemIndex();
  if (unit != FOffsetTextUnit) {
    CBOffset->SetText(cutter::ConvertOffsetText(CBOffset->Text(), unit));
    FOffsetTextUnit = unit;
  }
  CBOffset->SetItems(cutter::BladeOffsetItems(unit));
  CBOffset->SetItemIndex(selected);
}

void TMainForm_::ShowUnitCaptions(TUnit unit) {
  for (TLabel* const label :
       {Label20, Label21, Label29, Label32, Label33, Label18, Label35, Label27, Label26}) {
    label->SetCaption(cutter::LengthUnitName(unit));
  }
  Label28->SetCaption(cutter::ForceUnitName(unit));
}

void TMainForm_::SBForceChange(TObject*) {
  LaForce->SetCaption(cutter::ForceText(SBForce->Position(), UnitOrMetric()));
}

void TMainForm_::CBOffsetChange(TObject*) {
  FBladeOffset = cutter::BladeOffsetMicrometres(CBOffset->Text(), Unit().value_or(TUnit::Inch));
}

void TMainForm_::SBOffsetChange(TObject*) {
  FBladeOffset = SBOffset->Position() * MicrometresPerOffsetStep;
  LaOffset->SetCaption(cutter::BladeOffsetText(FBladeOffset, TUnit::Metric));
}

void TMainForm_::SBSpeedChange(TObject*) {
  LaSpeed->SetCaption(std::to_string(SBSpeed->Position()));
}

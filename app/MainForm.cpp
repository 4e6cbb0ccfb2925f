// Start-up, shut-down and the action buttons.

#include "app/MainForm.h"

using cutter::TUnit;

namespace {

constexpr DWORD ReaderStopLimit = 500;

}  // namespace

TMainForm_::TMainForm_(TComponent* Owner) : TForm(Owner, DescribeWindow()) {
  DescribeComponents();
  FReader = std::make_unique<ReadThread>(true);
  FReader->SetPriority(tpHighest);
  ShowUnitCaptions(TUnit::Metric);
}

TMainForm_::~TMainForm_() {
  if (!FReader->Stop(ReaderStopLimit, [this] { FReader->CancelBlockedIo(); })) {
    // It is held in the library or a driver. Nothing can be released under it, and nothing is
    // unsaved, so leave that to the system.
    TerminateProcess(GetCurrentProcess(), 0);
  }
  CloseLink();
  FReader.reset();
}

void TMainForm_::FormShow(TObject*) {
  CBOffset->SetItems(cutter::BladeOffsetItems(TUnit::Metric));
  ResetAdjustEdits(TUnit::Metric);
}

void TMainForm_::BeginAction(TButton* button) {
  button->SetEnabled(false);
  Timer3->SetEnabled(true);
}

void TMainForm_::Timer3Timer(TObject*) {
  for (TButton* const button : {BuUpdate, BuScale2, BuScale1, BuQuery}) button->SetEnabled(true);
  BuKVSIIUpdate->SetEnabled(!FKvsUpdateRuns);
  Timer3->SetEnabled(false);
}

// "Update": writing the operator's choices back to the cutter.

#include "app/MainForm.h"
#include "cutter/Settings.h"

void TMainForm_::BuUpdateClick(TObject*) {
  BeginAction(BuUpdate);
  RequireReading(WasRead(cmdReadSettings) && ModelConfirmed());
  const cutter::TSettings settings{.BladeOffset = CBOffset->ItemIndex(),
                                   .Weight = CBWeight->ItemIndex(),
                                   .Quality = CBAccel->ItemIndex(),
                                   .Smooth = CBSmooth->ItemIndex(),
                                   .Unroll = CBUnroll->ItemIndex(),
                                   .Media = CBMedia->ItemIndex(),
                                   .Force = SBForce->Position()};
  for (const auto& instruction :
       cutter::SettingsInstructions(settings, IsKnownModel(ModelName()))) {
    WriteLink(instruction);
  }
}

// "Scaling Test" and "Calibrate".

#include "app/MainForm.h"

void TMainForm_::BuScale1Click(TObject*) {
  BeginAction(BuScale1);
  SendCommand(cmdTestSquare);
}

void TMainForm_::BuScale2Click(TObject*) {
  BeginAction(BuScale2);
  AwaitReply();  // the identity reply can still cast doubt on the scale
  RequireReading(WasRead(cmdReadScale));
  if (!cutter::WithinTolerance(TestSize(), MeasuredSize())) {
    throw ENotice(
        "The actual output size should not differ from the test plot size by over 5%."
        "Please check and enter the actual output size again.");
  }
  SendCommand(cmdCalibrate);
}

cutter::TAxisTexts TMainForm_::TestSize() const {
  return {EdTestDraw_X->Text(), EdTestDraw_Y->Text()};
}

cutter::TAxisTexts TMainForm_::MeasuredSize() const {
  return {EdMeasure_x->Text(), EdMeasure_y->Text()};
}

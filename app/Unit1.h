#pragma once

#include "toolkit/Form.h"

// An empty second form, created at start-up and never shown.
class TForm1 : public TForm {
 public:
  explicit TForm1(TComponent* Owner) : TForm(Owner, DescribeWindow()) {}

 private:
  static TDescription DescribeWindow();
};

inline TForm1* Form1 = nullptr;

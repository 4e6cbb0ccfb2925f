/*
 * Gives the second form its caption, size and font.
 */
#include "app/Unit1.h"

TForm::TDescription TForm1::DescribeWindow() {
  return {.Caption = "Form1", .Width = 870, .Height = 500, .Font = {"MS Sans Serif", -11}};
}

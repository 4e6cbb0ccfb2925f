/*
 * Creates both forms and runs the application under a guard, then frees the forms and returns 0 or
 * 1.
 */
#include "app/MainForm.h"
#include "app/Unit1.h"
#include "toolkit/Application.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  const bool completed = Application.Guard([] {
    Application.Initialize();
    Application.CreateForm(MainForm_);
    Application.CreateForm(Form1);
    Application.Run();
  });
  Application.FreeForms();
  return completed ? 0 : 1;
}

// The least that a Windows program with a window can cost: the benchmark's yardstick.

#include <windows.h>

int WINAPI WinMain(HINSTANCE program, HINSTANCE, LPSTR, int) {
  const WNDCLASSA windowClass{.lpfnWndProc = DefWindowProcA,
                              .hInstance = program,
                              .hCursor = LoadCursor(nullptr, IDC_ARROW),
                              .hbrBackground = GetSysColorBrush(COLOR_BTNFACE),
                              .lpszClassName = "Empty"};
  RegisterClassA(&windowClass);
  const HWND window = CreateWindowA("Empty", "Empty", WS_CAPTION | WS_SYSMENU, CW_USEDEFAULT,
                                    CW_USEDEFAULT, 321, 419, nullptr, nullptr, program, nullptr);
  ShowWindow(window, SW_SHOW);
  // DefWindowProcA destroys the window on WM_CLOSE but posts no WM_QUIT. The loop therefore also
  // asks IsWindow before each wait; with GetMessageA alone it would go on waiting after the window
  // is gone, and the process would not end.
  MSG message;
  while (IsWindow(window) && GetMessageA(&message, nullptr, 0, 0) > 0) DispatchMessageA(&message);
  return 0;
}

// The message loop, timers and message boxes on Windows.

#include "toolkit/Desktop.h"

#include <map>

#include "toolkit/Application.h"
#include "toolkit/Thread.h"
#include "toolkit/win32/Window.h"

namespace {

constexpr UINT WakeMessage = WM_APP;

// Timers and wake-ups go to a window rather than to the thread, so that they also arrive while a
// message box or an open list runs a loop of its own.
HWND Mailbox = nullptr;
std::map<UINT_PTR, std::function<void()>> Ticks;

class TRunningTimer : public TObject {
 public:
  TRunningTimer(UINT_PTR id, std::function<void()> tick) : FId(id) { Ticks[id] = std::move(tick); }

  ~TRunningTimer() override {
    KillTimer(Mailbox, FId);
    Ticks.erase(FId);
  }

 private:
  UINT_PTR FId;
};

LRESULT CALLBACK MailboxProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WakeMessage) {
    CheckSynchronize();
  } else if (message == WM_TIMER && Ticks.contains(wParam)) {
    Application.Guard([&] { Fire(Ticks[wParam]); });
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

// Offers a key to the window that it was pressed in, then to each one around that.
bool KeyConsumed(const MSG& message) {
  if (message.message != WM_KEYDOWN) return false;
  bool consumed = true;  // also when the key's handler raises
  Application.Guard([&] {
    for (HWND handle = message.hwnd; handle; handle = GetParent(handle)) {
      TWindow* const window = TWindow::From(handle);
      if (window && window->PreviewKey(message.wParam)) return;
    }
    consumed = false;
  });
  return consumed;
}

// The visible form, or the message box on top of it; null when no form is shown.
HWND ModalOwner() {
  HWND owner = nullptr;
  const WNDENUMPROC findForm = [](HWND window, LPARAM found) CALLBACK -> BOOL {
    if (!TWindow::From(window) || !IsWindowVisible(window)) return TRUE;
    *reinterpret_cast<HWND*>(found) = GetLastActivePopup(window);
    return FALSE;
  };
  EnumThreadWindows(GetCurrentThreadId(), findForm, reinterpret_cast<LPARAM>(&owner));
  return owner;
}

}  // namespace

namespace Desktop {

void Initialize() {
  const INITCOMMONCONTROLSEX controls{sizeof controls, ICC_TAB_CLASSES | ICC_UPDOWN_CLASS};
  InitCommonControlsEx(&controls);
  TContainerWindow::RegisterWindowClass();

  const WNDCLASSA mailboxClass{.lpfnWndProc = MailboxProcedure,
                               .hInstance = GetModuleHandleA(nullptr),
                               .lpszClassName = "TApplication"};
  RegisterClassA(&mailboxClass);
  Mailbox = CreateWindowExA(0, mailboxClass.lpszClassName, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                            mailboxClass.hInstance, nullptr);
  if (!Mailbox) RaiseLastError("Cannot create a window");
}

std::string ExecutablePath() {
  std::string path(MAX_PATH, '\0');
  path.resize(GetModuleFileNameA(nullptr, path.data(), MAX_PATH));
  return path;
}

char UserDecimalSeparator() {
  char separator[8];
  const int size =
      GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, separator, sizeof separator);
  return size > 1 ? separator[0] : '.';
}

std::unique_ptr<TObject> StartTimer(unsigned interval, std::function<void()> tick) {
  // An id is never used again, so a tick still on its way cannot be taken for a later timer's.
  static UINT_PTR lastId = 0;
  if (!SetTimer(Mailbox, ++lastId, interval, nullptr)) return nullptr;
  return std::make_unique<TRunningTimer>(lastId, std::move(tick));
}

void RunMessageLoop() {
  MSG message;
  for (;;) {
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
      if (message.message == WM_QUIT) return;
      if (KeyConsumed(message)) continue;
      TranslateMessage(&message);
      DispatchMessageA(&message);
    }
    Application.Idle();
    WaitMessage();
  }
}

void QuitMessageLoop() { PostQuitMessage(0); }

void WakeMainThread() { PostMessageA(Mailbox, WakeMessage, 0, 0); }

void ShowMessageBox(TMessageKind kind, const std::string& title, const std::string& text) {
  MessageBoxA(ModalOwner(), text.c_str(), title.c_str(),
              kind == TMessageKind::Error ? MB_OK | MB_ICONERROR : MB_OK);
}

}  // namespace Desktop

#include "toolkit/Controls.h"
#include "toolkit/Desktop.h"
#include "toolkit/Form.h"
#include "toolkit/Handle.h"
#include "toolkit/win32/Window.h"

namespace {

DWORD FrameStyle(const TForm& form) {
  return form.Description.BorderStyle == bsSingle ? WS_CAPTION | WS_SYSMENU : WS_OVERLAPPEDWINDOW;
}

TBounds OuterBounds(const TForm& form) {
  RECT frame{0, 0, form.Description.Width, form.Description.Height};
  if (form.Description.ClientSize) AdjustWindowRect(&frame, FrameStyle(form), FALSE);
  return {CW_USEDEFAULT, CW_USEDEFAULT, frame.right - frame.left, frame.bottom - frame.top};
}

HFONT NewFont(const TFont& font) {
  LOGFONTA wanted{.lfHeight = font.Height,
                  .lfWeight = font.Bold ? FW_BOLD : FW_NORMAL,
                  .lfCharSet = DEFAULT_CHARSET};
  font.Name.copy(wanted.lfFaceName, LF_FACESIZE - 1);
  return CreateFontIndirectA(&wanted);
}

// A top-level window, which also looks after the keyboard focus of the controls in it.
class TFormWindow : public TContainerWindow {
 public:
  explicit TFormWindow(TForm& form)
      : TContainerWindow(form, nullptr, {WindowClass, FrameStyle(form) | WS_CLIPCHILDREN},
                         OuterBounds(form)),
        FForm(form),
        FFont(NewFont(form.Description.Font)) {
    SetFont(FFont.get());
  }

  ~TFormWindow() override { ShowWindow(Handle(), SW_HIDE); }

  // Passes the focus to the control that had it last, or holds it while that one cannot.
  void Focus() override {
    if (!FFocused) FFocused = FForm.NextTabStop(nullptr, true);
    const bool canTakeIt = FFocused && FFocused->Usable() && FFocused->Peer();
    SetFocus(canTakeIt ? Of(*FFocused).Handle() : Handle());
  }

  bool PreviewKey(WPARAM key) override {
    if (key != VK_TAB) return false;
    const bool forward = GetKeyState(VK_SHIFT) >= 0;
    GetKeyState(VK_CONTROL) < 0 ? TurnPage(forward) : MoveFocus(forward);
    return true;
  }

 private:
  void TurnPage(bool forward) {
    for (TControl* const control : FForm.Controls()) {
      auto* const pages = dynamic_cast<TPageControl*>(control);
      if (!pages) continue;
      const int count = static_cast<int>(pages->Tabs().size());
      Of(*pages).Focus();
      pages->PickTab((pages->TabIndex() + (forward ? 1 : count - 1)) % count);
    }
  }

  void MoveFocus(bool forward) {
    RememberFocus(GetFocus());
    Send(WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS));
    const TControl* const next = FForm.NextTabStop(FFocused, forward);
    if (next && next->Peer()) Of(*next).Focus();
  }

  LRESULT Process(UINT message, WPARAM wParam, LPARAM lParam) override {
    switch (message) {
      case WM_CLOSE: Desktop::QuitMessageLoop(); return 0;
      case WM_ACTIVATE:
        LOWORD(wParam) == WA_INACTIVE ? RememberFocus(GetFocus()) : Focus();
        return 0;
      case WM_SETFOCUS:  // from a control that can no longer hold it; Tab goes on from there
        RememberFocus(reinterpret_cast<HWND>(wParam));
        return 0;
      default: return TContainerWindow::Process(message, wParam, lParam);
    }
  }

  void RememberFocus(HWND focus) {
    if (!IsChild(Handle(), focus)) return;
    while (!From(focus)) focus = GetParent(focus);  // the edit part of a list is not ours
    FFocused = &From(focus)->Control();
  }

  TForm& FForm;
  TOwned<HFONT, DeleteObject> FFont;
  const TControl* FFocused = nullptr;
};

}  // namespace

std::unique_ptr<TObject> Desktop::CreateWindows(TForm& form) {
  return std::make_unique<TFormWindow>(form);
}

#include "toolkit/win32/Window.h"

#include "toolkit/Application.h"

void RaiseLastError(const std::string& step) {
  const DWORD error = GetLastError();
  throw Exception(step + " (Error: " + std::to_string(error) + ")");
}

namespace {

// A property, not GWLP_USERDATA, because From is also asked about windows that others made.
const char* PeerProperty() {
  static const ATOM atom = GlobalAddAtomA("TWindow");
  return MAKEINTRESOURCEA(atom);
}

}  // namespace

TWindow::TWindow(TControl& control, TWindow* parent, const TStyle& style, const TBounds& bounds)
    : FControl(control) {
  const DWORD state = (parent ? WS_CHILD | WS_CLIPSIBLINGS : 0) |
                      (control.Visible() ? WS_VISIBLE : 0) | (control.Enabled() ? 0 : WS_DISABLED) |
                      (control.TabStop() ? WS_TABSTOP : 0);
  FHandle = CreateWindowExA(style.ExtendedStyle, style.ClassName, control.Caption().c_str(),
                            style.Style | state, bounds.Left, bounds.Top, bounds.Width,
                            bounds.Height, parent ? parent->FHandle : nullptr, nullptr,
                            GetModuleHandleA(nullptr), nullptr);
  if (!FHandle) RaiseLastError("Cannot create a window");
  if (parent) {
    FFont = parent->FFont;
    Send(WM_SETFONT, reinterpret_cast<WPARAM>(FFont));
  }
  SetPropA(FHandle, PeerProperty(), this);
  control.SetPeer(this);
}

TWindow::~TWindow() {
  FControl.SetPeer(nullptr);
  RemovePropA(FHandle, PeerProperty());
  FChildren.clear();
  DestroyWindow(FHandle);
}

TWindow* TWindow::From(HWND handle) {
  return handle ? static_cast<TWindow*>(GetPropA(handle, PeerProperty())) : nullptr;
}

void TWindow::CreateChildren() {
  if (!FControl.Visible()) return;
  for (TControl* const control : FControl.Controls()) {
    if (!control->Peer()) FChildren.push_back(CreateControlWindow(*control, *this));
  }
  InvalidateRect(FHandle, nullptr, TRUE);  // for their surrounds
}

std::string TWindow::NativeText() const {
  std::string text(GetWindowTextLengthA(FHandle) + 1, '\0');
  text.resize(GetWindowTextA(FHandle, text.data(), static_cast<int>(text.size())));
  return text;
}

void TWindow::Mirror(TAspect changed) {
  if (changed == TAspect::Text) SetWindowTextA(FHandle, FControl.Caption().c_str());
  if (changed == TAspect::Enabled || changed == TAspect::Visible) MirrorAvailability(changed);
}

void TWindow::MirrorAvailability(TAspect changed) {
  // Windows would leave the focus nowhere and the keyboard dead. The form holds it instead, until
  // the control can have it back.
  const HWND form = GetAncestor(FHandle, GA_ROOT);
  const HWND focus = GetFocus();
  if (!FControl.Usable() && (focus == FHandle || IsChild(FHandle, focus))) SetFocus(form);

  if (changed == TAspect::Visible) {
    ShowWindow(FHandle, FControl.Visible() ? SW_SHOW : SW_HIDE);
    CreateChildren();
  } else {
    EnableWindow(FHandle, FControl.Enabled());
  }
  if (FControl.Usable() && GetFocus() == form) From(form)->Focus();
}

void TContainerWindow::RegisterWindowClass() {
  const HINSTANCE program = GetModuleHandleA(nullptr);
  const WNDCLASSA windowClass{.lpfnWndProc = Procedure,
                              .hInstance = program,
                              .hIcon = LoadIconA(program, "MAINICON"),
                              .hCursor = LoadCursor(nullptr, IDC_ARROW),
                              .lpszClassName = WindowClass};
  if (!RegisterClassA(&windowClass)) RaiseLastError("Cannot register a window class");
}

LRESULT CALLBACK TContainerWindow::Procedure(HWND handle, UINT message, WPARAM wParam,
                                             LPARAM lParam) {
  auto* const window = static_cast<TContainerWindow*>(From(handle));
  if (!window) return DefWindowProcA(handle, message, wParam, lParam);
  // An exception must not unwind through Windows' own frames.
  LRESULT result = 0;
  Application.Guard([&] { result = window->Process(message, wParam, lParam); });
  return result;
}

LRESULT TContainerWindow::Process(UINT message, WPARAM wParam, LPARAM lParam) {
  const auto child = reinterpret_cast<HWND>(lParam);
  const auto canvas = reinterpret_cast<HDC>(wParam);
  switch (message) {
    case WM_COMMAND:
      if (TWindow* const sender = From(child)) sender->Command(HIWORD(wParam));
      return 0;
    case WM_HSCROLL:
      if (TWindow* const sender = From(child)) sender->Scroll(LOWORD(wParam));
      return 0;
    case WM_NOTIFY: {
      const auto& notification = *reinterpret_cast<const NMHDR*>(lParam);
      TWindow* const sender = From(notification.hwndFrom);
      return sender ? sender->Notify(notification) : 0;
    }
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORSTATIC: return ChooseColors(child, canvas);
    case WM_ERASEBKGND: PaintBackground(canvas); return TRUE;
    default: return DefWindowProcA(Handle(), message, wParam, lParam);
  }
}

void TContainerWindow::PaintBackground(HDC canvas) const {
  RECT inside;
  GetClientRect(Handle(), &inside);
  FillRect(canvas, &inside, GetSysColorBrush(BackgroundColor()));
  for (const TControl* const control : Control().Controls()) {
    if (control->Visible() && control->Peer()) Of(*control).PaintSurround(canvas);
  }
}

LRESULT TContainerWindow::ChooseColors(HWND child, HDC canvas) const {
  SetTextColor(canvas, GetSysColor(COLOR_WINDOWTEXT));
  SetBkColor(canvas, GetSysColor(BackgroundColor()));
  TWindow* const window = From(child);
  const HBRUSH own = window ? window->Background(canvas) : nullptr;
  return reinterpret_cast<LRESULT>(own ? own : GetSysColorBrush(BackgroundColor()));
}

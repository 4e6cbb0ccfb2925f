/*
 * Operates a program in another process purely through its windows. Await polls a condition and
 * underlies nearly all the waiting here. Controls are looked up by caption with Find and After,
 * then worked by Click, Pick, Type or Press. A sent message returns only once the target's thread
 * has handled it, so an empty WM_NULL serves as a barrier between an action and the reading that
 * follows.
 */
#include "tests/wine/Driver.h"

#include <algorithm>

namespace {

// The windows within `parent` in tab order, or the top-level ones.
std::vector<HWND> VisibleWindows(HWND parent) {
  std::vector<HWND> windows;
  const WNDENUMPROC collect = [](HWND window, LPARAM found) CALLBACK -> BOOL {
    if (IsWindowVisible(window)) reinterpret_cast<std::vector<HWND>*>(found)->push_back(window);
    return TRUE;
  };
  const auto all = reinterpret_cast<LPARAM>(&windows);
  parent ? EnumChildWindows(parent, collect, all) : EnumWindows(collect, all);
  return windows;
}

// Each round resumes behind the previous hit, so hidden windows of the class, such as the closed
// lists of other combo boxes, are passed over.
HWND FindVisible(const char* className) {
  HWND window = nullptr;
  do {
    window = FindWindowExA(nullptr, window, className, nullptr);
    sim::Require(window, std::string("finding a visible ") + className);
  } while (!IsWindowVisible(window));
  return window;
}

// Unlike TextOf, this does not wait for the program to process messages.
std::string CaptionOf(HWND window) {
  char caption[256];
  return {caption, caption + GetWindowTextA(window, caption, sizeof caption)};
}

}  // namespace

void Await(const std::string& what, const std::function<bool()>& condition) {
  // The condition is tested before the clock, so one that already holds returns without sleeping.
  const ULONGLONG deadline = GetTickCount64() + Patience;
  while (!condition()) {
    if (GetTickCount64() > deadline) throw std::runtime_error("gave up waiting for " + what);
    Sleep(1);
  }
}

HWND AwaitWindow(const sim::TProcess& process, const std::string& caption) {
  HWND found = nullptr;
  Await("the window " + caption, [&] {
    for (const HWND window : VisibleWindows(nullptr)) {
      DWORD owner = 0;
      GetWindowThreadProcessId(window, &owner);
      // The enumeration covers the whole desktop, so a window of another process with the same
      // caption has to be ruled out by its owner.
      if (owner == process.Id() && CaptionOf(window) == caption) found = window;
    }
    return found != nullptr;
  });
  return found;
}

void AwaitPainted(HWND window) {
  std::vector<HWND> parts = VisibleWindows(window);
  parts.push_back(window);
  // The parts are gathered once, so a window that appears during the wait is not waited for.
  for (const HWND part : parts) {
    Await("the painting", [part] { return !GetUpdateRect(part, nullptr, FALSE); });
  }
  SendMessageA(window, WM_NULL, 0, 0);  // the last part counts as painted when its painting begins
}

std::string TextOf(HWND control) {
  char text[512] = {};
  // The system carries WM_GETTEXT between processes, so a local buffer works. Text beyond 511
  // characters is cut.
  SendMessageA(control, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
  return text;
}

std::vector<std::string> ItemsOf(HWND list) {
  std::vector<std::string> items;
  for (LRESULT index = 0; index < SendMessageA(list, CB_GETCOUNT, 0, 0); ++index) {
    wchar_t text[512];  // between processes, Wine does not narrow this message's text
    items.emplace_back(
        text, text + SendMessageW(list, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(text)));
  }
  return items;
}

TLinkedCutter::TLinkedCutter(TLink link, const sim::TMemory& memory) : Cutter(memory) {
  switch (link) {
    case Serial:
      Attachment = sim::AttachToSerialPort(Cutter);
      Entry = sim::SerialPortName;
      break;
    case Library:
      Attachment = sim::AttachToLibrary(Cutter, 2);
      Entry = "ZQV USB2";
      break;
    case DevicePath:
      Attachment = sim::AttachAsPrinter(Cutter);
      Entry = memory.Model;
      break;
  }
}

void TDriver::AwaitControls(HWND window) {
  // FindWindowExA sees hidden children too, so this works whichever page is showing. The WM_NULL
  // below is answered only when the program handles messages again.
  Await("the last control",
        [window] { return FindWindowExA(window, nullptr, nullptr, "Label30"); });
  SendMessageA(window, WM_NULL, 0, 0);
}

HWND TDriver::Find(const std::string& caption, int occurrence) const {
  for (const HWND control : VisibleWindows(Window)) {
    // The count goes down only on a matching caption: occurrence 1 skips the first match and
    // returns the second.
    if (CaptionOf(control) == caption && occurrence-- == 0) return control;
  }
  throw std::runtime_error("no visible control reads '" + caption + "'");
}

// Steps through siblings whether visible or not, so hidden controls count as places and can be
// reached this way, unlike with Find. The result is null past the last sibling.
HWND TDriver::After(const std::string& caption, int places, int occurrence) const {
  HWND control = Find(caption, occurrence);
  while (places-- > 0) control = GetWindow(control, GW_HWNDNEXT);
  return control;
}

HWND TDriver::Focus() const {
  GUITHREADINFO input{.cbSize = sizeof input};
  GetGUIThreadInfo(GetWindowThreadProcessId(Window, nullptr), &input);
  return input.hwndFocus;
}

void TDriver::AwaitEnabled(const std::string& caption) const {
  Await(caption + " to be enabled", [button = Find(caption)] { return IsWindowEnabled(button); });
}

void TDriver::AwaitText(HWND control, const std::string& text) const {
  Await("the text " + text, [&] { return TextOf(control) == text; });
}

void TDriver::Click(HWND button) const {
  Await("a button to be enabled", [button] { return IsWindowEnabled(button); });
  // A handler that shows a message box does not return until the box closes, so sending the click
  // normally would block here. The WM_NULL is answered when the handler ends or when the box's own
  // loop runs.
  SendNotifyMessageA(button, BM_CLICK, 0, 0);
  SendMessageA(Window, WM_NULL, 0, 0);
}

void TDriver::Connect(const std::string& entry) const {
  Pick(ConnectionList(), entry);
  Click("Connect");
}

// Clicks inside the tab strip, taking tabs as 55 pixels apart: index 0 gives x = 30, index 1 gives
// 85.
void TDriver::ShowPage(int index) const { ClickAt(After("Version", 2), 30 + 55 * index, 10); }

void TDriver::Pick(HWND list, const std::string& item) {
  // The list is opened before it is read, because a program may fill it on opening.
  SendMessageA(list, CB_SHOWDROPDOWN, TRUE, 0);
  const std::vector<std::string> items = ItemsOf(list);
  const auto index = std::ranges::find(items, item) - items.begin();
  if (index == std::ssize(items)) throw std::runtime_error("'" + item + "' is not listed");
  const HWND openList = FindVisible("ComboLBox");
  // Rows count from the first one scrolled into view: index 5 with top index 2 and height 16 is
  // row 3, clicked at y = 56.
  const LRESULT row = index - SendMessageA(list, CB_GETTOPINDEX, 0, 0);
  const LRESULT height = SendMessageA(list, CB_GETITEMHEIGHT, 0, 0);
  ClickAt(openList, 10, static_cast<int>(row * height + height / 2));
}

void TDriver::Type(HWND box, const std::string& text) {
  // A combo box keeps its text in a child edit; a plain edit has no child and is used itself.
  const HWND editPart = GetWindow(box, GW_CHILD);
  const HWND edit = editPart ? editPart : box;
  // Selecting everything lets the first character replace the old text. With empty `text` the old
  // text stays.
  SendMessageA(edit, EM_SETSEL, 0, -1);
  for (const char character : text) SendMessageA(edit, WM_CHAR, character, 0);
}

void TDriver::Press(HWND control, WPARAM key) {
  SendMessageA(control, WM_KEYDOWN, key, 0);
  SendMessageA(control, WM_KEYUP, key, 0);
}

void TDriver::ClickAt(HWND control, int x, int y) {
  // Both are queued at once, so that the button is not held long enough to repeat.
  SendNotifyMessageA(control, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
  SendMessageA(control, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
}

std::string TDriver::DismissMessage() const {
  const HWND box = AwaitWindow(Process, "Kelvane");
  std::string text = TextOf(GetDlgItem(box, 0xFFFF));
  for (const HWND part : VisibleWindows(box)) {
    // The style alone is not enough, since an icon control may hold no icon.
    const bool isIcon = (GetWindowLongA(part, GWL_STYLE) & SS_TYPEMASK) == SS_ICON;
    if (isIcon && SendMessageA(part, STM_GETICON, 0, 0)) text.insert(0, "[error] ");
  }
  PostMessageA(box, WM_COMMAND, IDOK, 0);
  // Without this wait, the next call could find the same box again.
  Await("the message to close", [box] { return !IsWindow(box); });
  return text;
}

DWORD TDriver::Close() const {
  PostMessageA(Window, WM_SYSCOMMAND, SC_CLOSE, 0);
  const std::optional<DWORD> code = Process.AwaitExitCode(Patience);
  if (!code) throw std::runtime_error("the program did not end");
  return *code;
}

// Works the real executable from outside, through its native controls.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "sim/wine/Attachments.h"
#include "sim/wine/Process.h"

// Generous, because it only ever runs out when something is wrong.
constexpr DWORD Patience = 60'000;

// Relative to the root of the checkout, where ./dev starts us.
constexpr const char* ProgramPath =
    sizeof(void*) == 4 ? R"(build\win32\Kelvane.exe)" : R"(build\win64\Kelvane.exe)";

// Throws, naming `what`, when patience runs out.
void Await(const std::string& what, const std::function<bool()>& condition);

// The visible top-level window of a process that has this caption; waits for it.
HWND AwaitWindow(const sim::TProcess& process, const std::string& caption);
// Returns when nothing of the window, or in it, is left to paint.
void AwaitPainted(HWND window);
std::string TextOf(HWND control);
std::vector<std::string> ItemsOf(HWND list);

// A simulated cutter on one of the three links.
struct TLinkedCutter {
  enum TLink { Serial, Library, DevicePath };
  static constexpr const char* LinkNames[] = {"Serial", "Library", "DevicePath"};

  explicit TLinkedCutter(TLink link, const sim::TMemory& memory = {});

  sim::TCutter Cutter;
  std::unique_ptr<sim::TAttachment> Attachment;
  std::string Entry;  // in the connection list
};

class TDriver {
 public:
  static constexpr const char* Caption = "KOTAR V2.03-01";

  // Starts the program and waits for its window and the controls in it.
  TDriver() : Window(AwaitWindow(Process, Caption)) { AwaitControls(Window); }

  static void AwaitControls(HWND window);

  // A control is found as a screen reader finds it: by its caption on the page that is showing, or
  // by its place after such a control.
  HWND Find(const std::string& caption, int occurrence = 0) const;
  HWND After(const std::string& caption, int places = 1, int occurrence = 0) const;
  HWND ConnectionList() const { return GetWindow(Window, GW_CHILD); }
  HWND Focus() const;

  // Waits until the button is enabled, and then until its handler ends or shows a message.
  void Click(const std::string& caption) const { Click(Find(caption)); }
  void Click(HWND button) const;
  void AwaitEnabled(const std::string& caption) const;
  void AwaitText(HWND control, const std::string& text) const;
  void Connect(const std::string& entry) const;

  void ShowPage(int index) const;
  static void Pick(HWND list, const std::string& item);
  static void Type(HWND box, const std::string& text);
  static void Press(HWND control, WPARAM key);
  static void ClickAt(HWND control, int x, int y);

  // Waits for a message box, closes it and returns its text, after "[error] " if it has an icon.
  std::string DismissMessage() const;
  // Closes the window and returns the exit code.
  DWORD Close() const;

  const sim::TProcess Process{ProgramPath};
  const HWND Window;
};

#pragma once

#include <memory>
#include <string>
#include <vector>

#include "toolkit/Control.h"
#include "toolkit/WinApi.h"

#include <commctrl.h>

// The native window behind one control, and the owner of those behind the controls in it.
class TWindow : public TPeer {
 public:
  ~TWindow() override;

  // Null for a window that is not ours.
  static TWindow* From(HWND handle);
  static TWindow& Of(const TControl& control) { return static_cast<TWindow&>(*control.Peer()); }

  HWND Handle() const { return FHandle; }
  TControl& Control() const { return FControl; }

  void Mirror(TAspect changed) override;

  // What Windows tells a control's parent, passed on to the control that it concerns.
  virtual void Command(WORD /*code*/) {}
  virtual LRESULT Notify(const NMHDR& /*notification*/) { return 0; }
  virtual void Scroll(WORD /*request*/) {}
  // The control's own background, if it has one.
  virtual HBRUSH Background(HDC /*canvas*/) { return nullptr; }
  // Draws what the control needs around its window, on its parent's background.
  virtual void PaintSurround(HDC /*canvas*/) const {}

  // Takes the keyboard focus.
  virtual void Focus() { SetFocus(FHandle); }
  // A key pressed in this window or one within it, before Windows sees it. True consumes it.
  virtual bool PreviewKey(WPARAM /*key*/) { return false; }

 protected:
  struct TStyle {
    const char* ClassName;
    DWORD Style = 0;
    DWORD ExtendedStyle = 0;
  };

  // `parent` is null for a top-level window.
  TWindow(TControl& control, TWindow* parent, const TStyle& style, const TBounds& bounds);

  // Makes those that are missing, but not while the control is hidden: start-up does not pay for
  // what is not seen.
  void CreateChildren();
  void SetFont(HFONT font) { FFont = font; }
  std::string NativeText() const;

  LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const {
    return SendMessageA(FHandle, message, wParam, lParam);
  }
  LRESULT Send(UINT message, WPARAM wParam, const void* data) const {
    return Send(message, wParam, reinterpret_cast<LPARAM>(data));
  }

 private:
  void MirrorAvailability(TAspect changed);

  TControl& FControl;
  HWND FHandle;
  HFONT FFont = nullptr;  // the form's
  std::vector<std::unique_ptr<TWindow>> FChildren;
};

// A window of our own class, which holds controls and passes their notifications on.
class TContainerWindow : public TWindow {
 public:
  static constexpr const char* WindowClass = "TContainerWindow";

  static void RegisterWindowClass();

 protected:
  using TWindow::TWindow;

  // A COLOR_ index.
  virtual int BackgroundColor() const { return COLOR_BTNFACE; }
  virtual LRESULT Process(UINT message, WPARAM wParam, LPARAM lParam);

 private:
  static LRESULT CALLBACK Procedure(HWND handle, UINT message, WPARAM wParam, LPARAM lParam);

  void PaintBackground(HDC canvas) const;
  LRESULT ChooseColors(HWND child, HDC canvas) const;
};

std::unique_ptr<TWindow> CreateControlWindow(TControl& control, TWindow& parent);

// Raises an exception that names the step and the system's last error.
[[noreturn]] void RaiseLastError(const std::string& step);

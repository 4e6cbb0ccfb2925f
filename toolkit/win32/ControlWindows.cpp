// One thin class for each native control.

#include <algorithm>
#include <utility>

#include "toolkit/Controls.h"
#include "toolkit/Exception.h"
#include "toolkit/win32/Window.h"

#include <uxtheme.h>

namespace {

// Ties a native window to the concrete type of its control. In the classes below, Mirror carries
// the control's state to the native window, while Command, Notify and Scroll carry the operator's
// input to FModel.
template <class Mirrored>
class TWindowOf : public TWindow {
 protected:
  // `change` is what the native window's bounds differ by from the control's.
  TWindowOf(Mirrored& control, TWindow& parent, const TStyle& style, const TBounds& change = {})
      : TWindow(control, &parent, style, Sum(control.Bounds(), change)), FModel(control) {}

  // A reference, so the control has to outlive its window.
  Mirrored& FModel;

 private:
  static TBounds Sum(const TBounds& a, const TBounds& b) {
    return {a.Left + b.Left, a.Top + b.Top, a.Width + b.Width, a.Height + b.Height};
  }
};

class TLabelWindow : public TWindowOf<TLabel> {
 public:
  TLabelWindow(TLabel& label, TWindow& parent)
      : TWindowOf(label, parent,
                  {WC_STATICA,
                   Alignments[label.Alignment] | SS_CENTERIMAGE | SS_ENDELLIPSIS | SS_NOPREFIX}) {}

  HBRUSH Background(HDC canvas) override {
    if (!FModel.Color) return nullptr;
    const COLORREF color = RGB(FModel.Color->Red, FModel.Color->Green, FModel.Color->Blue);
    // Colours the cells behind the characters; the brush returned below covers the rest of the
    // label.
    SetBkColor(canvas, color);
    SetDCBrushColor(canvas, color);
    // This stock brush takes its colour from the canvas, so there is no brush to keep or delete
    // for each label.
    return static_cast<HBRUSH>(GetStockObject(DC_BRUSH));
  }

 private:
  // Indexed by TAlignment, so the order must follow that enumeration.
  static constexpr DWORD Alignments[] = {SS_LEFT, SS_CENTER, SS_RIGHT};
};

class TButtonWindow : public TWindowOf<TButton> {
 public:
  TButtonWindow(TButton& button, TWindow& parent) : TWindowOf(button, parent, {WC_BUTTONA}) {}

  void Mirror(TAspect changed) override {
    // Asked before the base class acts, because disabling the window can cost it the focus.
    const bool wasFocused = GetFocus() == Handle();
    TWindow::Mirror(changed);
    // A handler that disables its own button may then hold the thread: show the click at once.
    if (wasFocused) UpdateWindow(Handle());
  }

  void Command(WORD code) override {
    if (code == BN_CLICKED) FModel.Click();
  }

  // A native button answers to the space bar but not to Enter, so Enter is turned into a click
  // here.
  bool PreviewKey(WPARAM key) override {
    if (key == VK_RETURN) FModel.Click();
    return key == VK_RETURN;
  }
};

class TEditWindow : public TWindowOf<TEdit> {
 public:
  // TMemo adds no fields; its type alone selects the multiline style. A soft bevel replaces the
  // native border and is painted in the ring that the smaller window leaves free.
  TEditWindow(TEdit& edit, TWindow& parent)
      : TWindowOf(edit, parent,
                  {WC_EDITA, dynamic_cast<TMemo*>(&edit) ? DWORD{ES_MULTILINE} : ES_AUTOHSCROLL,
                   edit.SoftBevel ? DWORD{0} : WS_EX_CLIENTEDGE},
                  edit.SoftBevel ? InsideBevel : TBounds{}) {
    Send(EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELPARAM(1, 0));
  }

  // WS_EX_STATICEDGE would do, but its light half vanishes on a themed page.
  void PaintSurround(HDC canvas) const override {
    if (!FModel.SoftBevel) return;
    const TBounds& bounds = FModel.Bounds();
    const RECT bevel{bounds.Left, bounds.Top, bounds.Left + bounds.Width,
                     bounds.Top + bounds.Height};
    // Fills the whole area first and then draws the one-pixel frame over it. Of the 2-pixel ring
    // around the edit, the inner pixel stays in the window colour.
    FillRect(canvas, &bevel, GetSysColorBrush(COLOR_WINDOW));
    FrameRect(canvas, &bevel, GetSysColorBrush(COLOR_3DSHADOW));
  }

  void Command(WORD code) override {
    if (code == EN_CHANGE) FModel.Type(NativeText());
  }

  void Focus() override {
    // Selects the whole text, so that typing replaces it.
    Send(EM_SETSEL, 0, -1);
    TWindow::Focus();
  }

 private:
  // Moves the corner in by 2 and takes 4 off each dimension: 100 x 20 at (10, 10) becomes 96 x 16
  // at (12, 12).
  static constexpr TBounds InsideBevel{2, 2, -4, -4};
};

class TComboBoxWindow : public TWindowOf<TComboBox> {
 public:
  TComboBoxWindow(TComboBox& list, TWindow& parent)
      : TWindowOf(list, parent, {WC_COMBOBOXA, CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL},
                  {.Height = DroppedHeight}) {
    // Called here because a virtual call from a base constructor would not reach this class's
    // override.
    Mirror(TAspect::Items);
  }

  void Mirror(TAspect changed) override {
    if (changed == TAspect::Enabled || changed == TAspect::Visible) return TWindow::Mirror(changed);
    // Each step disturbs what the following ones set.
    FMirroring = true;
    if (changed == TAspect::Items) MirrorItems();
    // Selecting an item also replaces the text in the box, so the control's own text, which may
    // differ from the item's, is compared afterwards.
    if (NativeIndex() != FModel.ItemIndex()) Send(CB_SETCURSEL, FModel.ItemIndex());
    if (NativeText() != FModel.Text()) TWindow::Mirror(TAspect::Text);
    // The focus sits in the combo box's inner edit, hence IsChild and not a comparison with
    // Handle().
    if (!IsChild(Handle(), GetFocus())) ClearHighlight();
    FMirroring = false;
  }

  void Command(WORD code) override {
    // Drops what arrives while Mirror is at work, or the control's own state would come back as
    // operator input.
    if (FMirroring) return;
    switch (code) {
      case CBN_DROPDOWN: return FModel.DropDown();
      case CBN_KILLFOCUS: return ClearHighlight();
      case CBN_EDITCHANGE: return FModel.Type(NativeText());
      // Picks a notified change at once and clears FAccepted, so that Reconcile does not pick it a
      // second time.
      case CBN_SELCHANGE: FAccepted = -1; return Pick(NativeIndex());
      case CBN_SELENDOK: FAccepted = NativeIndex(); return;
      case CBN_CLOSEUP:
        PostMessageA(GetParent(Handle()), WM_COMMAND, MAKEWPARAM(0, Closed),
                     reinterpret_cast<LPARAM>(Handle()));
        return;
      case Closed: return Reconcile();
    }
  }

 private:
  // The native height includes the open list: a control 21 high gets a window of 181.
  static constexpr int DroppedHeight = 160;
  // A notification of our own, which comes after all of those that closing the list brings.
  static constexpr WORD Closed = 0x7000;

  int NativeIndex() const { return static_cast<int>(Send(CB_GETCURSEL)); }

  void ClearHighlight() const { Send(CB_SETEDITSEL, 0, MAKELPARAM(0, 0)); }

  void MirrorItems() {
    Send(CB_RESETCONTENT);
    for (const std::string& item : FModel.Items()) Send(CB_ADDSTRING, 0, item.c_str());
  }

  void Pick(int index) {
    // -1 means that nothing was selected or accepted, which is not a pick.
    if (index >= 0) FModel.Pick(index);
  }

  // On opening, the native list silently selects the first item that its text begins. Accepting
  // that item is a pick, though no change is notified, unless the text could as well stand for
  // another. Leaving the list any other way must undo the selection.
  void Reconcile() {
    // Cleared as it is read, so that an acceptance counts for one closing only.
    const int accepted = std::exchange(FAccepted, -1);
    // With items "5", "5", index 1 and text "5", opening may select index 0. Accepting that is no
    // pick, and Mirror puts index 1 back.
    const bool ambiguous = std::ranges::count(FModel.Items(), FModel.Text()) > 1;
    if (accepted != FModel.ItemIndex() && !ambiguous) Pick(accepted);
    // The list may have been opened again before the posted message came; mirroring would then
    // disturb it.
    if (!Send(CB_GETDROPPEDSTATE)) Mirror(TAspect::Value);
  }

  bool FMirroring = false;
  int FAccepted = -1;
};

class TScrollBarWindow : public TWindowOf<TScrollBar> {
 public:
  TScrollBarWindow(TScrollBar& bar, TWindow& parent)
      : TWindowOf(bar, parent, {WC_SCROLLBARA, SBS_HORZ}) {
    Mirror(TAspect::Value);
  }

  void Mirror(TAspect changed) override {
    if (changed != TAspect::Value) return TWindow::Mirror(changed);
    // No page size is set, so the thumb can travel all the way to Max.
    const SCROLLINFO state{.cbSize = sizeof state,
                           .fMask = SIF_RANGE | SIF_POS,
                           .nMin = FModel.Min,
                           .nMax = FModel.Max(),
                           .nPos = FModel.Position()};
    SetScrollInfo(Handle(), SB_CTL, &state, TRUE);
  }

  void Scroll(WORD request) override {
    // The blinking focus mark does not follow a themed thumb everywhere, and would stay behind.
    if (GetFocus() == Handle() && DestroyCaret()) InvalidateRect(Handle(), nullptr, TRUE);
    // The target may lie outside the range: a step left from a Min of 0 asks for -1, which
    // SetPosition clamps.
    FModel.SetPosition(Target(request));
  }

 private:
  int Target(WORD request) const {
    switch (request) {
      case SB_LINELEFT: return FModel.Position() - 1;
      case SB_LINERIGHT: return FModel.Position() + 1;
      case SB_PAGELEFT: return FModel.Position() - FModel.LargeChange;
      case SB_PAGERIGHT: return FModel.Position() + FModel.LargeChange;
      case SB_LEFT: return FModel.Min;
      case SB_RIGHT: return FModel.Max();
      case SB_THUMBTRACK:
      case SB_THUMBPOSITION: return TrackPosition();
      // Other requests, such as the end of a scroll, ask for the present position and so change
      // nothing.
      default: return FModel.Position();
    }
  }

  // The scroll message has room for just 16 bits of position, so the full value is fetched from
  // the bar.
  int TrackPosition() const {
    SCROLLINFO state{.cbSize = sizeof state, .fMask = SIF_TRACKPOS};
    return GetScrollInfo(Handle(), SB_CTL, &state) ? state.nTrackPos : FModel.Position();
  }
};

class TUpDownWindow : public TWindowOf<TUpDown> {
 public:
  TUpDownWindow(TUpDown& arrows, TWindow& parent) : TWindowOf(arrows, parent, {UPDOWN_CLASSA}) {
    Send(UDM_SETRANGE32, arrows.Min, arrows.Max);
    Mirror(TAspect::Value);
  }

  void Mirror(TAspect changed) override {
    if (changed != TAspect::Value) return TWindow::Mirror(changed);
    Send(UDM_SETPOS32, 0, FModel.Position());
  }

  LRESULT Notify(const NMHDR& notification) override {
    if (notification.code != UDN_DELTAPOS) return 0;
    // Only the sign counts. The native delta grows while an arrow is held, but Step moves by one.
    FModel.Step(reinterpret_cast<const NMUPDOWN&>(notification).iDelta > 0 ? updUp : updDown);
    return TRUE;  // refuses the native control's own move
  }
};

class TPageControlWindow : public TWindowOf<TPageControl> {
 public:
  TPageControlWindow(TPageControl& pages, TWindow& parent)
      : TWindowOf(pages, parent, {WC_TABCONTROLA, WS_CLIPCHILDREN}) {
    for (const TTabSheet* const page : pages.Tabs()) {
      // A copy, because pszText wants a pointer to writable characters.
      std::string caption = page->Caption();
      const TCITEMA tab{.mask = TCIF_TEXT, .pszText = caption.data()};
      // Inserting at the current count appends, which keeps the native indexes equal to those in
      // Tabs().
      Send(TCM_INSERTITEMA, Send(TCM_GETITEMCOUNT), &tab);
    }
    // Comes after the tabs, since each page takes its bounds from the area that the row of tabs
    // leaves.
    CreateChildren();
  }

  void Mirror(TAspect changed) override {
    if (changed != TAspect::Value) return TWindow::Mirror(changed);
    // Does not cause TCN_SELCHANGE, so mirroring cannot loop back into PickTab.
    Send(TCM_SETCURSEL, FModel.TabIndex());
  }

  LRESULT Notify(const NMHDR& notification) override {
    if (notification.code != TCN_SELCHANGE) return 0;
    Focus();  // before the page that may hold it goes
    // The native control has already switched, so this reads the new tab.
    FModel.PickTab(static_cast<int>(Send(TCM_GETCURSEL)));
    return 0;
  }
};

class TTabSheetWindow : public TContainerWindow {
 public:
  TTabSheetWindow(TTabSheet& page, TWindow& parent)
      : TContainerWindow(page, &parent, {WindowClass, WS_CLIPCHILDREN}, PageArea(parent.Handle())) {
    CreateChildren();
  }

 private:
  static TBounds PageArea(HWND tabs) {
    RECT area;
    GetClientRect(tabs, &area);
    // FALSE converts the whole client area to the part inside the tabs and borders.
    TabCtrl_AdjustRect(tabs, FALSE, &area);
    return {area.left, area.top, area.right - area.left, area.bottom - area.top};
  }

  // A system colour index, not a colour, chosen to match the page that the tab control paints.
  int BackgroundColor() const override { return IsAppThemed() ? COLOR_WINDOW : COLOR_BTNFACE; }
};

template <class Window, class Control>
bool TryCreate(TControl& control, TWindow& parent, std::unique_ptr<TWindow>& window) {
  // The cast also accepts derived classes, so a TMemo matches TEdit.
  auto* const match = dynamic_cast<Control*>(&control);
  if (match) window = std::make_unique<Window>(*match, parent);
  return match != nullptr;
}

}  // namespace

std::unique_ptr<TWindow> CreateControlWindow(TControl& control, TWindow& parent) {
  std::unique_ptr<TWindow> window;
  // Stops at the first match. A class derived from one listed here that needs a window of its own
  // must be tried before its base.
  if (TryCreate<TLabelWindow, TLabel>(control, parent, window) ||
      TryCreate<TButtonWindow, TButton>(control, parent, window) ||
      TryCreate<TEditWindow, TEdit>(control, parent, window) ||
      TryCreate<TComboBoxWindow, TComboBox>(control, parent, window) ||
      TryCreate<TScrollBarWindow, TScrollBar>(control, parent, window) ||
      TryCreate<TUpDownWindow, TUpDown>(control, parent, window) ||
      TryCreate<TPageControlWindow, TPageControl>(control, parent, window) ||
      TryCreate<TTabSheetWindow, TTabSheet>(control, parent, window)) {
    return window;
  }
  throw EInvalidOperation("No native window for a " + control.ClassName());
}

/*
 * Implements the controls on top of TControl's state. Changes made by the program go through
 * setters that mirror them to the native peer, while the combo box's operator input arrives
 * through Pick and Type, which fire the event without mirroring. Constructors set state directly,
 * before any peer is attached, so they notify nobody.
 */
#include "toolkit/Controls.h"

#include <algorithm>
#include <utility>

#include "toolkit/Exception.h"

using TAspect = TPeer::TAspect;

TLabel::TLabel(TComponent* owner, const TDescription& description)
    : TControl(owner, {.Bounds = description.Bounds,
                       .Caption = description.Caption,
                       .Visible = description.Visible}),
      Alignment(description.Alignment),
      Color(description.Color) {}

TButton::TButton(TComponent* owner, const TDescription& description)
    : TControl(owner, {.Bounds = description.Bounds,
                       .Caption = description.Caption,
                       .Enabled = description.Enabled,
                       .Visible = description.Visible,
                       .TabStop = true}),
      FOnClick(description.OnClick) {}

// Does nothing while the button or anything it lies in is disabled or hidden.
void TButton::Click() {
  if (Usable()) Fire(FOnClick, this);
}

TEdit::TEdit(TComponent* owner, const TDescription& description)
    : TTextControl(owner,
                   {.Bounds = description.Bounds, .Caption = description.Text, .TabStop = true}),
      SoftBevel(description.SoftBevel) {}

TComboBox::TComboBox(TComponent* owner, const TDescription& description)
    : TTextControl(owner,
                   {.Bounds = description.Bounds, .Enabled = description.Enabled, .TabStop = true}),
      FItems(description.Items),
      FOnChange(description.OnChange),
      FOnDropDown(description.OnDropDown) {
  Select(description.ItemIndex);
}

// Drops the selection, since an old index could mean another item, but leaves the caption as it
// was.
void TComboBox::SetItems(std::vector<std::string> items) {
  FItems = std::move(items);
  FItemIndex = -1;
  Changed(TAspect::Items);
}

void TComboBox::SetItemIndex(int index) {
  // After typing, the index is already -1, so setting -1 again returns here and the typed text
  // stays.
  if (index == FItemIndex) return;
  Select(index);
  Changed(TAspect::Value);
}

void TComboBox::Pick(int index) {
  Select(index);
  Fire(FOnChange, this);
}

void TComboBox::Type(const std::string& text) {
  TTextControl::Type(text);
  FItemIndex = -1;
  Fire(FOnChange, this);
}

void TComboBox::Select(int index) {
  const bool exists = index >= 0 && index < std::ssize(FItems);
  // An index outside the list means no selection and an empty caption.
  FItemIndex = exists ? index : -1;
  FState.Caption = exists ? FItems[index] : "";
}

TScrollBar::TScrollBar(TComponent* owner, const TDescription& description)
    : TControl(owner,
               {.Bounds = description.Bounds, .Visible = description.Visible, .TabStop = true}),
      Min(description.Min),
      LargeChange(description.LargeChange),
      FMax(description.Max),
      FPosition(description.Position),
      FOnChange(description.OnChange) {}

void TScrollBar::SetParams(int position, int max) {
  if (max < Min) throw EInvalidOperation("Scrollbar property out of range");
  FMax = max;
  const int before = std::exchange(FPosition, std::clamp(position, Min, max));
  // Mirrored even when the position stays, because the range may have changed.
  Changed(TAspect::Value);
  // Clamping can move the position too: at 300, a new maximum of 200 with position 300 gives 200
  // and fires the event.
  if (FPosition == before) return;
  SetEnabled(true);
  Fire(FOnChange, this);
}

TUpDown::TUpDown(TComponent* owner, const TDescription& description)
    : TControl(owner, {.Bounds = description.Bounds, .Enabled = description.Enabled}),
      Min(description.Min),
      Max(description.Max),
      FOnChangingEx(description.OnChangingEx),
      FOnClick(description.OnClick) {}

void TUpDown::Step(TUpDownDirection direction) {
  // The new position is only proposed here. The handler may refuse it through `allowed`, and it is
  // asked even about a value outside the range, which is refused afterwards.
  const auto wanted = static_cast<short>(FPosition + (direction == updUp ? 1 : -1));
  bool allowed = true;
  Fire(FOnChangingEx, this, allowed, wanted, direction);
  if (!allowed || !InRange(wanted)) return;
  FPosition = wanted;
  Changed(TAspect::Value);
  Fire(FOnClick, this, direction == updUp ? btNext : btPrev);
}

// The sheet is not yet among its owner's components while it is being built, so the first one with
// a visible tab finds Tabs() empty and starts out showing.
TTabSheet::TTabSheet(TComponent* owner, const TDescription& description)
    : TControl(owner, {.Caption = description.Caption,
                       .Enabled = description.Enabled,
                       .Visible = dynamic_cast<TPageControl&>(*owner).Tabs().empty()}),
      TabVisible(description.TabVisible) {}

TPageControl::TPageControl(TComponent* owner, const TDescription& description)
    : TControl(owner, {.Bounds = description.Bounds, .TabStop = true}),
      FOnChange(description.OnChange) {}

// Indexes used for tabs count only these, so a sheet without a tab shifts the ones after it.
std::vector<TTabSheet*> TPageControl::Tabs() const {
  std::vector<TTabSheet*> pages = Components<TTabSheet>();
  std::erase_if(pages, [](const TTabSheet* page) { return !page->TabVisible; });
  return pages;
}

void TPageControl::PickTab(int index) {
  if (index == FTabIndex) return;
  const std::vector<TTabSheet*> tabs = Tabs();
  // at() throws on a bad index before anything has changed. The new page is shown before the old
  // one is hidden.
  tabs.at(index)->SetVisible(true);
  tabs[std::exchange(FTabIndex, index)]->SetVisible(false);
  Changed(TAspect::Value);
  Fire(FOnChange, this);
}

// The controls that a window is made of. Each owns its state and its rules. The methods under
// "Operator input" are how a native window reports what the operator did.
#pragma once

#include <cstdint>
#include <optional>

#include "toolkit/Control.h"

struct TColor {
  std::uint8_t Red, Green, Blue;
};

constexpr TColor clSkyBlue{166, 202, 240};

enum TAlignment { taLeftJustify, taCenter, taRightJustify };

class TLabel : public TControl {
 public:
  struct TDescription {
    TBounds Bounds;
    std::string Caption;
    TAlignment Alignment = taLeftJustify;
    std::optional<TColor> Color;  // of the background; the parent's when empty
    bool Visible = true;
  };

  TLabel(TComponent* owner, const TDescription& description);

  const TAlignment Alignment;
  const std::optional<TColor> Color;
};

class TButton : public TControl {
 public:
  struct TDescription {
    TBounds Bounds;
    std::string Caption;
    bool Enabled = true;
    bool Visible = true;
    TNotifyEvent OnClick;
  };

  TButton(TComponent* owner, const TDescription& description);

  // Operator input
  void Click();

 private:
  TNotifyEvent FOnClick;
};

// A control whose text the operator can edit.
class TTextControl : public TControl {
 public:
  const std::string& Text() const { return Caption(); }
  void SetText(const std::string& text) { SetCaption(text); }

  // Operator input: the whole text after an edit.
  virtual void Type(const std::string& text) { FState.Caption = text; }

 protected:
  using TControl::TControl;
};

class TEdit : public TTextControl {
 public:
  struct TDescription {
    TBounds Bounds;
    std::string Text;
    bool SoftBevel = false;  // in place of the border
  };

  TEdit(TComponent* owner, const TDescription& description);

  const bool SoftBevel;
};

// An edit of several lines.
class TMemo : public TEdit {
 public:
  using TEdit::TEdit;
};

// An editable drop-down list. Only the operator's changes fire OnChange. Setting the text from code
// leaves the selected index as it is.
class TComboBox : public TTextControl {
 public:
  struct TDescription {
    TBounds Bounds;
    std::vector<std::string> Items;
    int ItemIndex = -1;
    bool Enabled = true;
    TNotifyEvent OnChange;
    TNotifyEvent OnDropDown;
  };

  TComboBox(TComponent* owner, const TDescription& description);

  const std::vector<std::string>& Items() const { return FItems; }
  // Leaves the text as it is and no item selected.
  void SetItems(std::vector<std::string> items);

  // -1 when no item is selected.
  int ItemIndex() const { return FItemIndex; }
  // A new index puts its item's text in the box, or empties the box when there is no such item.
  void SetItemIndex(int index);

  // Operator input
  void DropDown() { Fire(FOnDropDown, this); }
  void Pick(int index);
  void Type(const std::string& text) override;

 private:
  void Select(int index);

  std::vector<std::string> FItems;
  int FItemIndex = -1;
  TNotifyEvent FOnChange;
  TNotifyEvent FOnDropDown;
};

// Horizontal. OnChange fires whenever the position changes, whoever changes it.
class TScrollBar : public TControl {
 public:
  struct TDescription {
    TBounds Bounds;
    int Min = 0;
    int Max = 0;
    int Position = 0;
    int LargeChange = 1;
    bool Visible = true;
    TNotifyEvent OnChange;
  };

  TScrollBar(TComponent* owner, const TDescription& description);

  const int Min;
  const int LargeChange;

  int Max() const { return FMax; }
  void SetMax(int max) { SetParams(FPosition, max); }
  int Position() const { return FPosition; }
  // Clamps to the range. Also the operator's input.
  void SetPosition(int position) { SetParams(position, FMax); }

 private:
  void SetParams(int position, int max);

  int FMax;
  int FPosition;
  TNotifyEvent FOnChange;
};

enum TUpDownDirection { updUp, updDown };
enum TUDBtnType { btNext, btPrev };

using TUDChangingEventEx = std::function<void(TObject* Sender, bool& AllowChange, short NewValue,
                                              TUpDownDirection Direction)>;
using TUDClickEvent = std::function<void(TObject* Sender, TUDBtnType Button)>;

// A pair of arrows that step a position, which starts at 0, by one and do not wrap.
class TUpDown : public TControl {
 public:
  struct TDescription {
    TBounds Bounds;
    short Min = 0;
    short Max = 0;
    bool Enabled = true;
    TUDChangingEventEx OnChangingEx;
    TUDClickEvent OnClick;
  };

  TUpDown(TComponent* owner, const TDescription& description);

  const short Min;
  const short Max;

  short Position() const { return FPosition; }
  bool InRange(int value) const { return value >= Min && value <= Max; }

  // Operator input. OnChangingEx fires even for a step beyond the range, OnClick only after a move.
  void Step(TUpDownDirection direction);

 private:
  short FPosition = 0;
  TUDChangingEventEx FOnChangingEx;
  TUDClickEvent FOnClick;
};

// A page of a TPageControl, which owns it. The page that is visible is the active one: at first,
// the first.
class TTabSheet : public TControl {
 public:
  struct TDescription {
    std::string Caption;
    bool Enabled = true;
    bool TabVisible = true;
  };

  TTabSheet(TComponent* owner, const TDescription& description);

  const bool TabVisible;
};

class TPageControl : public TControl {
 public:
  struct TDescription {
    TBounds Bounds;
    TNotifyEvent OnChange;
  };

  TPageControl(TComponent* owner, const TDescription& description);

  // The pages that have a tab, and which of them is active.
  std::vector<TTabSheet*> Tabs() const;
  int TabIndex() const { return FTabIndex; }

  // Operator input
  void PickTab(int index);

 private:
  int FTabIndex = 0;
  TNotifyEvent FOnChange;
};

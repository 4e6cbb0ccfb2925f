/*
 * Shows a form and finds the next Tab stop by walking the tree of controls depth first, each
 * parent before its children.
 */
#include "toolkit/Form.h"

#include <algorithm>

namespace {

void CollectControls(const TControl& parent, std::vector<TControl*>& all) {
  for (TControl* const control : parent.Controls()) {
    all.push_back(control);
    CollectControls(*control, all);
  }
}

}  // namespace

TForm::TForm(TComponent* owner, const TDescription& description)
    : TControl(owner, {.Caption = description.Caption, .Visible = false}),
      Description(description) {}

void TForm::Show() {
  Fire(OnShow, this);
  SetVisible(true);
}

TControl* TForm::NextTabStop(const TControl* from, bool forward) const {
  std::vector<TControl*> order;
  CollectControls(*this, order);
  if (!forward) std::ranges::reverse(order);
  // The rotation puts `from` last: A B C from B becomes C A B, so the search wraps and may return
  // B itself. A null `from` leaves the order alone.
  if (const auto start = std::ranges::find(order, from); start != order.end()) {
    std::ranges::rotate(order, start + 1);
  }
  const auto next = std::ranges::find_if(
      order, [](const TControl* control) { return control->TabStop() && control->Usable(); });
  return next == order.end() ? nullptr : *next;
}

/*
 * Keeps each control's state and tells the native peer, if there is one, which aspect changed;
 * setting an equal value notifies nobody.
 */
#include "toolkit/Control.h"

#include <utility>

void TControl::SetCaption(const std::string& caption) {
  if (caption == FState.Caption) return;
  FState.Caption = caption;
  Changed(TPeer::TAspect::Text);
}

void TControl::SetEnabled(bool enabled) {
  if (std::exchange(FState.Enabled, enabled) != enabled) Changed(TPeer::TAspect::Enabled);
}

void TControl::SetVisible(bool visible) {
  if (std::exchange(FState.Visible, visible) != visible) Changed(TPeer::TAspect::Visible);
}

// The walk up ends at the first owner that is not a control.
bool TControl::Usable() const {
  const auto* const parent = dynamic_cast<const TControl*>(Owner());
  return Enabled() && Visible() && (!parent || parent->Usable());
}

void TControl::Changed(TPeer::TAspect aspect) {
  if (FPeer) FPeer->Mirror(aspect);
}

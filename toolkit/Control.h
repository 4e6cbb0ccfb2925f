#pragma once

#include <string>
#include <vector>

#include "toolkit/Component.h"

// In pixels, from the top left corner of the parent's inside.
struct TBounds {
  int Left = 0, Top = 0, Width = 0, Height = 0;
};

// The native window behind a control. It keeps no state of its own: it shows the control's, and
// reports what the operator does.
class TPeer : public TObject {
 public:
  // Value is the selected item, the position and range, or the active page.
  enum class TAspect { Text, Enabled, Visible, Items, Value };

  virtual void Mirror(TAspect changed) = 0;
};

// Something on the screen. A control lies in the control that owns it.
class TControl : public TComponent {
 public:
  const TBounds& Bounds() const { return FState.Bounds; }
  bool TabStop() const { return FState.TabStop; }

  const std::string& Caption() const { return FState.Caption; }
  void SetCaption(const std::string& caption);
  bool Enabled() const { return FState.Enabled; }
  void SetEnabled(bool enabled);
  bool Visible() const { return FState.Visible; }
  void SetVisible(bool visible);

  // Whether input can reach the control: it, and all that it lies in, are enabled and visible.
  bool Usable() const;
  // The controls that lie in this one, in tab order.
  std::vector<TControl*> Controls() const { return Components<TControl>(); }

  TPeer* Peer() const { return FPeer; }
  void SetPeer(TPeer* peer) { FPeer = peer; }

 protected:
  struct TState {
    TBounds Bounds;
    std::string Caption;
    bool Enabled = true;
    bool Visible = true;
    bool TabStop = false;
  };

  TControl(TComponent* owner, TState state) : TComponent(owner), FState(std::move(state)) {}

  void Changed(TPeer::TAspect aspect);

  TState FState;

 private:
  TPeer* FPeer = nullptr;
};

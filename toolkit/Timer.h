#pragma once

#include "toolkit/Component.h"

// Fires OnTimer on the main thread, and only while that thread processes messages.
class TTimer : public TComponent {
 public:
  struct TDescription {
    unsigned Interval;  // ms
    TNotifyEvent OnTimer;
  };

  // Starts disabled.
  TTimer(TComponent* owner, const TDescription& description)
      : TComponent(owner), FDescription(description) {}

  bool Enabled() const { return FRunning != nullptr; }
  // Enabling a timer that is already enabled does not restart its period.
  void SetEnabled(bool enabled);

 private:
  TDescription FDescription;
  std::unique_ptr<TObject> FRunning;
};

#pragma once

#include "toolkit/Control.h"

struct TFont {
  std::string Name;
  int Height;  // negative: the height of the characters in pixels, whatever the system's font size
  bool Bold = false;
};

// bsSingle: a fixed size, and no border icon but the system menu.
enum TFormBorderStyle { bsSizeable, bsSingle };

// A top-level window. It starts hidden.
class TForm : public TControl {
 public:
  struct TDescription {
    std::string Caption;
    int Width;
    int Height;
    bool ClientSize = false;  // whether Width and Height leave out the frame
    TFormBorderStyle BorderStyle = bsSizeable;
    TFont Font;
  };

  TForm(TComponent* owner, const TDescription& description);

  const TDescription Description;
  TNotifyEvent OnShow;
  TNotifyEvent OnIdle;  // all input that was waiting has been handled

  void Show();

  // Where the Tab key leads from a control, or from nowhere. Null when nothing can take the focus.
  TControl* NextTabStop(const TControl* from, bool forward) const;

 protected:
  // Binds a method of the form to an event.
  template <class Form, class... Parameters>
  auto Handler(void (Form::*method)(Parameters...)) {
    return [this, method](Parameters... arguments) {
      (static_cast<Form*>(this)->*method)(arguments...);
    };
  }
};

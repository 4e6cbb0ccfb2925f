#pragma once

#include "toolkit/Desktop.h"
#include "toolkit/Exception.h"
#include "toolkit/Form.h"

// Owns the forms and runs the message loop.
class TApplication : public TComponent {
 public:
  TApplication() : TComponent(nullptr) {}

  void Initialize();

  // The first form created is the main form.
  template <class Form>
  void CreateForm(Form*& reference) {
    reference = Own(std::make_unique<Form>(this));
    FWindows.push_back(Desktop::CreateWindows(*reference));
  }

  // Shows the main form and processes messages until it is closed.
  void Run();
  // The message loop calls this before it waits.
  void Idle();
  void FreeForms();

  // Runs `action` and shows the operator what it raises, if anything. Returns whether it completed.
  bool Guard(const std::function<void()>& action) const;

  // Both are modal.
  void ShowMessage(const std::string& text) const;
  void ShowException(const Exception& error) const;

 private:
  std::string FTitle;
  std::vector<std::unique_ptr<TObject>> FWindows;
};

inline TApplication Application;

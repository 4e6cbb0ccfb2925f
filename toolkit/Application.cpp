/*
 * Ties the forms to the desktop: it derives the title, runs the message loop and turns exceptions
 * into message boxes. Initialize must come before any message is shown, because it sets the title
 * those boxes carry.
 */
#include "toolkit/Application.h"

#include <cctype>

#include "toolkit/Numbers.h"

namespace {

// Keeps the first letter and lowers the rest: "C:\APP\KELVANE.EXE" gives "Kelvane". Without a
// separator, npos + 1 wraps to 0 and the whole path is used.
std::string TitleFor(const std::string& executablePath) {
  const std::string file = executablePath.substr(executablePath.find_last_of("\\/") + 1);
  std::string title = file.substr(0, file.find('.'));
  for (std::size_t i = 1; i < title.size(); ++i) {
    title[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(title[i])));
  }
  return title;
}

}  // namespace

void TApplication::Initialize() {
  FTitle = TitleFor(Desktop::ExecutablePath());
  DecimalSeparator = Desktop::UserDecimalSeparator();
  Desktop::Initialize();
}

void TApplication::Run() {
  Components<TForm>().at(0)->Show();
  Desktop::RunMessageLoop();
}

void TApplication::Idle() {
  for (TForm* const form : Components<TForm>()) Guard([form] { Fire(form->OnIdle, form); });
}

void TApplication::FreeForms() {
  // The windows go first, so that no input can reach a form that is being taken apart.
  FWindows.clear();
  DestroyComponents();
}

bool TApplication::Guard(const std::function<void()>& action) const {
  try {
    action();
    return true;
  } catch (const ENotice& notice) {
    ShowMessage(notice.Message());
  } catch (const Exception& error) {
    ShowException(error);
  } catch (...) {
    ShowException(Exception(""));
  }
  return false;
}

void TApplication::ShowMessage(const std::string& text) const {
  Desktop::ShowMessageBox(Desktop::TMessageKind::Plain, FTitle, text);
}

void TApplication::ShowException(const Exception& error) const {
  std::string text = error.Message();
  // Only a last character above '.' in code order gets a full stop: a letter does, but the ")" of
  // "(Error: 2)" does not.
  if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') text += '.';
  Desktop::ShowMessageBox(Desktop::TMessageKind::Error, FTitle, text);
}

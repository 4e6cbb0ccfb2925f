// What the toolkit needs of the windowing system. toolkit/win32 supplies it on Windows, and the
// tests on the host. Main thread only, unless a function says otherwise.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "toolkit/Component.h"

class TForm;

namespace Desktop {

void Initialize();
std::string ExecutablePath();
char UserDecimalSeparator();

// Makes the native windows that mirror a form. They last as long as the result.
std::unique_ptr<TObject> CreateWindows(TForm& form);
// Calls `tick` from the message loop every `interval` ms for as long as the result lasts. Null when
// the system has no timer left.
std::unique_ptr<TObject> StartTimer(unsigned interval, std::function<void()> tick);

void RunMessageLoop();
void QuitMessageLoop();
// Has the message loop call CheckSynchronize. Any thread.
void WakeMainThread();

enum class TMessageKind { Plain, Error };
// Modal, but timers and synchronised calls go on while the box is open.
void ShowMessageBox(TMessageKind kind, const std::string& title, const std::string& text);

}  // namespace Desktop

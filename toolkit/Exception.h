#pragma once

#include <stdexcept>
#include <string>

// Ends the event handler that raises it; the application shows its message in an error box.
class Exception : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;

  std::string Message() const { return what(); }
};

// A text is not the number, or an object not of the kind, that was needed.
class EConvertError : public Exception {
 public:
  using Exception::Exception;
};

class EInvalidOperation : public Exception {
 public:
  using Exception::Exception;
};

// Ends a handler as any exception does, but is shown as a plain message: no icon, text unchanged.
class ENotice : public Exception {
 public:
  using Exception::Exception;
};

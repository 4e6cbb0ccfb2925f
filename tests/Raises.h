/*
 * Lets a test compare a raised error with the expected wording by turning it into text; exceptions
 * not derived from Exception pass through.
 */
#pragma once

#include <string>

#include "toolkit/Exception.h"

// The message of the Exception that `action` raises.
std::string ErrorOf(auto action) {
  try {
    action();
  } catch (const Exception& error) {
    return error.Message();
  }
  return "(nothing was raised)";
}

inline std::string NotANumber(const std::string& text) {
  return "'" + text + "' is not a valid floating point value";
}

inline std::string OutOfRange(const std::string& text) { return "'" + text + "' is out of range"; }

// Numbers to and from text. Everything that reads or narrows a number raises EConvertError, naming
// the text, when that cannot be done.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The user's decimal separator. Set at start-up; main thread only.
inline char DecimalSeparator = '.';

// A number exactly as it was written: Digits x 10^Exponent, without leading zeros.
struct TDecimal {
  bool Negative = false;
  std::string Digits;
  std::int64_t Exponent = 0;
};

// Both accept blanks, a sign, digits with a fraction, an exponent and blanks, in that order. Only
// one digit is required.
TDecimal StrToDecimal(std::string_view text, char separator = DecimalSeparator);
// The result has extended precision and always fits a double.
long double StrToFloat(std::string_view text, char separator = DecimalSeparator);

// `source` is the text that the value was worked out from.
double NarrowToDouble(long double value, std::string_view source);
std::int32_t TruncateToInteger(long double value, std::string_view source);

// The general format: up to 15 significant digits, no trailing zeros.
std::string FloatToStr(double value);
// Fixed decimals, after a pattern such as "0.000".
std::string FormatFloat(std::string_view pattern, double value);

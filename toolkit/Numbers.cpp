/*
 * Converts decimal text to numbers and back. TScanner eats the text from the left, StrToDecimal
 * gathers the parts into digits and a power of ten, and StrToFloat has strtold round them once, to
 * extended precision. Text that does not parse and values that do not fit end in Reject, which
 * quotes the source. Printing goes through snprintf and then swaps in the user's separator.
 */
#include "toolkit/Numbers.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "toolkit/Exception.h"

static_assert(LDBL_MANT_DIG == 64, "results at exact boundaries depend on the 80-bit type");

namespace {

// Far beyond any number that can be held, and far from overflowing when lengths are added to it.
constexpr std::int64_t ExponentLimit = 100'000'000;

[[noreturn]] void Reject(std::string_view text, const char* reason) {
  throw EConvertError("'" + std::string(text) + "' " + reason);
}

class TScanner {
 public:
  explicit TScanner(std::string_view text) : FRest(text) {}

  bool AtEnd() const { return FRest.empty(); }

  bool Take(char wanted) {
    if (!FRest.starts_with(wanted)) return false;
    FRest.remove_prefix(1);
    return true;
  }

  // Takes at most one sign: in "+-1" the minus stays behind and the text is rejected.
  bool TakeSignIsMinus() { return !Take('+') && Take('-'); }
  std::string_view TakeDigits() { return TakeRunOf("0123456789"); }
  void SkipBlanks() { TakeRunOf(" "); }

 private:
  std::string_view TakeRunOf(std::string_view characters) {
    const std::string_view run = FRest.substr(0, FRest.find_first_not_of(characters));
    FRest.remove_prefix(run.size());
    return run;
  }

  std::string_view FRest;
};

std::int64_t SaturatedValue(std::string_view digits) {
  std::int64_t value = 0;
  // Clamping after every digit keeps the product within 10^9, so even an endless exponent cannot
  // overflow.
  for (const char digit : digits) value = std::min(value * 10 + (digit - '0'), ExponentLimit);
  return value;
}

std::string Print(const char* format, int precision, double value) {
  char buffer[DBL_MAX_10_EXP + 32];
  std::snprintf(buffer, sizeof buffer, format, precision, value == 0 ? 0.0 : value);  // never "-0"
  std::string text = buffer;
  std::ranges::replace(text, '.', DecimalSeparator);
  return text;
}

}  // namespace

TDecimal StrToDecimal(std::string_view text, char separator) {
  TScanner scanner(text);
  TDecimal number;
  scanner.SkipBlanks();
  number.Negative = scanner.TakeSignIsMinus();
  number.Digits = scanner.TakeDigits();
  if (scanner.Take(separator)) {
    const std::string_view fraction = scanner.TakeDigits();
    number.Digits += fraction;
    // "12.34" becomes the digits 1234 with exponent -2; a following "E5" makes that 3.
    number.Exponent = -std::ssize(fraction);
  }
  bool complete = !number.Digits.empty();
  if (scanner.Take('E') || scanner.Take('e')) {
    const int sign = scanner.TakeSignIsMinus() ? -1 : 1;
    const std::string_view digits = scanner.TakeDigits();
    complete = complete && !digits.empty();
    number.Exponent += sign * SaturatedValue(digits);
  }
  scanner.SkipBlanks();
  if (!complete || !scanner.AtEnd()) Reject(text, "is not a valid floating point value");
  // For a zero the search finds nothing and erase removes every digit, so zero is an empty Digits.
  // The "0" that StrToFloat puts in front keeps that readable.
  number.Digits.erase(0, number.Digits.find_first_not_of('0'));
  return number;
}

long double StrToFloat(std::string_view text, char separator) {
  const TDecimal number = StrToDecimal(text, separator);
  // strtold rounds correctly on every platform we build for; MinGW's std::from_chars does not.
  const std::string plain = "0" + number.Digits + "e" + std::to_string(number.Exponent);
  const long double size = std::strtold(plain.c_str(), nullptr);
  NarrowToDouble(size, text);
  return number.Negative ? -size : size;
}

double NarrowToDouble(long double value, std::string_view source) {
  // The negated comparison also rejects a NaN, and the infinity that strtold returns on overflow.
  if (!(std::fabs(value) <= DBL_MAX)) Reject(source, "is out of range");
  return static_cast<double>(value);
}

std::int32_t TruncateToInteger(long double value, std::string_view source) {
  // The cast drops the fraction, so the limits lie one further out and are excluded: 2147483647.9
  // passes, 2147483648 does not.
  if (!(value > INT32_MIN - 1.0L && value < INT32_MAX + 1.0L)) Reject(source, "is out of range");
  return static_cast<std::int32_t>(value);
}

std::string FloatToStr(double value) {
  const std::string text = Print("%.*G", 15, value);
  const std::size_t mark = text.find('E');
  if (mark == std::string::npos) return text;
  // Drops the plus and the padding of the exponent: "1E+20" becomes "1E20", and "1E-05" becomes
  // "1E-5".
  return text.substr(0, mark + 1) + std::to_string(std::stoi(text.substr(mark + 1)));
}

std::string FormatFloat(std::string_view pattern, double value) {
  // "0.000" has 5 characters and its point at 1, which gives 5 - 1 - 1 = 3 decimals.
  return Print("%.*f", static_cast<int>(pattern.size() - pattern.find('.') - 1), value);
}

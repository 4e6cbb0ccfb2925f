#pragma once

#include <initializer_list>

// A set of enumerators in which bit n stands for ordinal n.
template <class Enum, class Bits>
class TSet {
 public:
  constexpr TSet(std::initializer_list<Enum> members = {}) {
    for (const Enum member : members) FBits |= static_cast<Bits>(1u << member);
  }

  constexpr bool Contains(Enum member) const { return (FBits >> member) & 1; }
  constexpr bool operator==(const TSet&) const = default;

 private:
  Bits FBits = 0;
};

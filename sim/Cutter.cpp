/*
 * Plays the device side of the protocol: bytes are gathered into instructions, queries among them
 * are answered from memory, and the rest can change settings. Changes collect in FStaged and reach
 * FMemory, which the answers are taken from, with the closing instruction. Faults alter what is
 * said, not what is stored. The public methods here take FLock and the private ones rely on it
 * being held, as one thread cannot take the mutex twice.
 */
#include "sim/Cutter.h"

#include <cstdio>
#include <utility>

namespace sim {
namespace {

constexpr char Escape = 0x1B;

std::string Values(std::initializer_list<long> values) {
  std::string text = "0";
  for (const long value : values) text.append(",").append(std::to_string(value));
  return text + ";";
}

// A code that stands for none of the choices leaves the setting alone.
void Choose(long& setting, long code, const std::vector<long>& choices) {
  if (code >= 0 && code < std::ssize(choices)) setting = choices[code];
}

}  // namespace

std::vector<TReply> TCutter::Receive(std::string_view bytes) {
  const std::scoped_lock lock(FLock);
  std::vector<TReply> replies;
  for (const char byte : bytes) {
    if (byte == '\r' || byte == '\n') continue;
    // An escape starts afresh, so an instruction cut short before it is dropped.
    if (byte == Escape) FPartial.clear();
    FPartial += byte;
    // Escape instructions contain semicolons and end at the colon; the others end at the first
    // semicolon.
    if (byte != (FPartial.front() == Escape ? ':' : ';')) continue;
    FInstructions.push_back(std::exchange(FPartial, {}));
    if (auto reply = Execute(FInstructions.back())) replies.push_back(std::move(*reply));
  }
  return replies;
}

std::optional<TReply> TCutter::Execute(const std::string& instruction) {
  const std::optional<std::string> answer = Answer(instruction);
  if (!answer) {
    Store(instruction);
    return std::nullopt;
  }
  // A fault set for this very query goes before the general one. With neither, the lookup adds a
  // default entry that leaves the answer as it is, without delay.
  const TFault& fault = FFaults[FFaults.contains(instruction) ? instruction : ""];
  if (fault.Silent) return std::nullopt;
  return TReply{fault.Garble.value_or(*answer), fault.Delay};
}

std::optional<std::string> TCutter::Answer(const std::string& query) const {
  const TMemory& m = FMemory;
  if (query == "OH;") {
    return "0,0," + std::to_string(m.PaperLength) + "," + std::to_string(m.PaperWidth);
  }
  if (query == "\x1B.R1:") {
    return Values({m.Speed, m.Force, m.BladeOffset, m.Quality, m.Smooth, m.Unroll, m.Media});
  }
  if (query == "\x1B.R3:") return Values({m.ScaleX, m.ScaleY});
  if (query == "\x1B.R4:") return "0,ZQV," + m.Model + ",V1.20,2020/01/31,12:00;";
  if (query == "\x1B.R5:") return Values({m.KvsX, m.KvsY});
  return std::nullopt;
}

void TCutter::Store(const std::string& instruction) {
  long first = 0, second = 0;
  const auto is = [&](const char* form) {
    // Both numbers must convert, so a form with an empty second field, such as "\x1B.C6;2;:",
    // changes nothing.
    return std::sscanf(instruction.c_str(), form, &first, &second) == 2;
  };
  if (instruction == "\x1B.C1;0;:") {
    FMemory = FStaged;
  } else if (is("\x1B.C1;%ld;%ld:")) {
    StageSetting(first, second);
  } else if (is("\x1B.C6;%ld;%ld:")) {
    (first == 1 ? FStaged.ScaleX : FStaged.ScaleY) = second;
  } else if (is("\x1B.D6;%ld;%ld:")) {
    FStaged.KvsX = first;
    FStaged.KvsY = second;
  }
}

void TCutter::StageSetting(long parameter, long value) {
  switch (parameter) {
    case 16: return Choose(FStaged.BladeOffset, value, {0, 175, 250, 275, 300, 500, 750, 1000});
    case 17: return Choose(FStaged.Speed, value, {20, 60});
    case 18: return Choose(FStaged.Quality, value, {1, 3});
    case 19: return Choose(FStaged.Smooth, value, {0, 1});
    case 20: return Choose(FStaged.Unroll, value, {0, 1});
    case 21: return Choose(FStaged.Media, value, {3, 1});
    // Rounded to whole grams: 51 gives (51 * 400 + 128) / 256 = 80.
    case 22: FStaged.Force = FStaged.TakesForceIn256ths ? (value * 400 + 128) / 256 : value;
  }
}

TMemory TCutter::Memory() const {
  const std::scoped_lock lock(FLock);
  return FMemory;
}

void TCutter::SetMemory(const TMemory& memory) {
  const std::scoped_lock lock(FLock);
  // Both copies are set, or the next closing instruction would bring back the old values.
  FMemory = FStaged = memory;
}

void TCutter::SetFault(const TFault& fault, const std::string& query) {
  const std::scoped_lock lock(FLock);
  FFaults[query] = fault;
}

void TCutter::ClearFaults() {
  const std::scoped_lock lock(FLock);
  FFaults.clear();
}

std::vector<std::string> TCutter::Instructions() const {
  const std::scoped_lock lock(FLock);
  return FInstructions;
}

}  // namespace sim

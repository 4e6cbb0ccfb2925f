// A simulated cutter. It shares no code with the program, so that it cannot share a mistake.
#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sim {

// What the cutter stores, in the form in which it reports it.
struct TMemory {
  std::string Model = "Vendra II 52 Velq";
  bool TakesForceIn256ths = false;  // of 400 g, rather than in grams
  long PaperLength = 48000, PaperWidth = 24400;
  long Speed = 20, Force = 80, BladeOffset = 250, Quality = 1, Smooth = 0, Unroll = 1, Media = 3;
  long ScaleX = 10000, ScaleY = 10000;
  long KvsX = 120, KvsY = -40;
};

struct TFault {
  bool Silent = false;
  unsigned Delay = 0;                 // ms
  std::optional<std::string> Garble;  // said in place of the reply
};

struct TReply {
  std::string Text;  // the attachment adds whatever its link ends a reply with
  unsigned Delay;    // ms
};

// Any thread may use it.
class TCutter {
 public:
  explicit TCutter(TMemory memory = {}) : FMemory(memory), FStaged(memory) {}

  // Takes bytes however they are split, and answers the queries that they complete.
  std::vector<TReply> Receive(std::string_view bytes);

  TMemory Memory() const;
  void SetMemory(const TMemory& memory);

  // For one query, given by its whole text, or for all of them.
  void SetFault(const TFault& fault, const std::string& query = "");
  void ClearFaults();

  // Every complete instruction received so far.
  std::vector<std::string> Instructions() const;

 private:
  std::optional<TReply> Execute(const std::string& instruction);
  std::optional<std::string> Answer(const std::string& query) const;
  void Store(const std::string& instruction);
  void StageSetting(long parameter, long value);

  mutable std::mutex FLock;
  TMemory FMemory;
  TMemory FStaged;  // becomes the memory with the closing instruction
  std::map<std::string, TFault> FFaults;
  std::string FPartial;
  std::vector<std::string> FInstructions;
};

}  // namespace sim

/*
 * Finds a cutter's force limit and KVS function by searching its reported name for the listed
 * texts, in table order; the first one found decides.
 */
#include "cutter/Models.h"

namespace cutter {
namespace {

struct TListedModel {
  std::string_view Name;
  int MaxForce;
};

constexpr int GroupAForce = 350;
constexpr int StandardForce = 250;
// Higher than both listed limits, so a name that stops matching the table raises the permitted
// force.
constexpr int UnlistedForce = 400;

// Group A comes first, so that it wins in a name that contains several of these.
constexpr TListedModel ListedModels[] = {
    {"Vendra II 24 Velq", GroupAForce}, {"Vendra II 24", GroupAForce},
    {"Vendra II 52 Velq", GroupAForce}, {"Vendra II 52", GroupAForce},
    {"Vendra 24 Velq", StandardForce},  {"Vendra 24", StandardForce},
    {"Vendra 52 Velq", StandardForce},  {"Vendra 52", StandardForce},
    {"Tazel", StandardForce},           {"Brox-24", StandardForce},
};

}  // namespace

TModel ModelNamed(std::string_view name) {
  const auto contains = [name](std::string_view text) { return name.find(text) != name.npos; };
  for (const TListedModel& listed : ListedModels) {
    if (contains(listed.Name)) {
      // HasKvs goes by the whole name, not by the entry that matched: "Tazel Velq" would match
      // "Tazel" and still have it.
      return {.Known = true, .HasKvs = contains("Velq"), .MaxForce = listed.MaxForce};
    }
  }
  return {.Known = false, .HasKvs = false, .MaxForce = UnlistedForce};
}

}  // namespace cutter

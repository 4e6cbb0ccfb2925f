// What a cutter can do, by the model name that it reports.
#pragma once

#include <string_view>

namespace cutter {

struct TModel {
  bool Known;    // in the model table; any other model is "unlisted"
  bool HasKvs;   // known to have the KVS function, so that its offsets can be read
  int MaxForce;  // g
};

constexpr int KnownModelMaxSpeed = 400;

TModel ModelNamed(std::string_view name);

}  // namespace cutter

/*
 * Sorts raw readings into list positions, where quality alone can end as no item, and turns a
 * chosen set of positions into the ordered writes that store it.
 */
#include "cutter/Settings.h"

#include <algorithm>
#include <climits>

#include "cutter/Commands.h"

namespace cutter {
namespace {

// Unlisted models take the force in 256ths of 400 g.
int UnlistedForceValue(int grams) { return (32 * grams + 25) / 50; }

std::string SetParameter(int parameter, int value) { return DeviceControl("C1", parameter, value); }

}  // namespace

int BladeOffsetIndex(double micrometres) {
  if (micrometres == 0) return 0;
  // The search leaves out both end entries: 260 gives position 3 (275), and 2000 runs off the
  // range onto position 7, still a valid index.
  const double* const band =
      std::lower_bound(std::begin(BladeOffsets) + 1, std::end(BladeOffsets) - 1, micrometres);
  return static_cast<int>(band - BladeOffsets);
}

int WeightIndex(double speed) { return speed >= 1 && speed < 30 ? 0 : 1; }

int QualityIndex(double code) {
  if (code == 1 || code == 2) return 0;
  if (code == 3 || code == 5) return 1;
  return -1;
}

int MediaIndex(double code) { return code == 3 ? 0 : 1; }

int WholePart(double reading) {
  return static_cast<int>(std::clamp<double>(reading, INT_MIN, INT_MAX));
}

std::vector<std::string> SettingsInstructions(const TSettings& settings, bool knownModel) {
  // The closing instruction has to stay last. For an unlisted model 80 g goes out as (32 * 80 +
  // 25) / 50 = 51.
  return {SetParameter(16, settings.BladeOffset),
          SetParameter(17, settings.Weight),
          SetParameter(18, settings.Quality),
          SetParameter(19, settings.Smooth),
          SetParameter(20, settings.Unroll),
          SetParameter(21, settings.Media),
          SetParameter(22, knownModel ? settings.Force : UnlistedForceValue(settings.Force)),
          ClosingInstruction};
}

}  // namespace cutter

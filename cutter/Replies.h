// The grammars of the cutter's replies. Numbers are read with "." whatever the user's locale. A
// value that does not convert raises EConvertError, after the values before it have been stored.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace cutter {

// "X1,Y1,X2,Y2", the paper's corners in plotter units. Stores millimetres.
void ParseHardClip(std::string_view reply, double& length, double& width);

// A device-control reply: a field that is skipped, then the values, the last one ended by ";".
void ParseValues(std::string_view reply, std::initializer_list<double*> values);

// The same for texts, which are stored as they stand, a missing one as empty. False when one is
// missing, or when the reply is evidently another query's.
bool ParseTexts(std::string_view reply, std::initializer_list<std::string*> texts);

// The model name in the answer to a probe, trimmed; empty when there is none.
std::string ProbedModelName(std::string_view answer);

}  // namespace cutter

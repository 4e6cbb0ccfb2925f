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

// The same for texts, which are stored as they stand, a missing one as empty.
void ParseTexts(std::string_view reply, std::initializer_list<std::string*> texts);

// Whether a write may rest on a reply. It may on a Short one, but its tail can be still to come.
enum class TVerdict { Unusable, Short, Whole };

// A short identity is usable if it names a known model, or is the same as the previous reply to
// that query: a garbled line does not repeat. A blank reply or a list of numbers never is.
TVerdict JudgeIdentity(std::string_view reply, std::string_view previousReply);

// The model name in the answer to a probe, trimmed; empty when there is none.
std::string ProbedModelName(std::string_view answer);

}  // namespace cutter

/*
 * Splits the cutter's comma-separated replies into numbers and texts, and judges whether an
 * identity reply can be used. TFields cuts a reply at its first NUL, trims it, drops the first
 * field and hands out the others from left to right, noting whether an expected mark was missing.
 * ParseFields fills a list of targets that way, while the hard-clip and probe parsers step through
 * the fields themselves.
 */
#include "cutter/Replies.h"

#include <functional>

#include "cutter/Models.h"
#include "cutter/Units.h"
#include "toolkit/Numbers.h"

namespace cutter {
namespace {

std::string_view UpToNul(std::string_view text) { return text.substr(0, text.find('\0')); }

std::string_view Trimmed(std::string_view text) {
  // The code is taken as unsigned because bytes above 127 could otherwise be negative and be
  // trimmed as blanks.
  const auto invisible = [](unsigned char code) { return code <= ' '; };
  while (!text.empty() && invisible(text.front())) text.remove_prefix(1);
  while (!text.empty() && invisible(text.back())) text.remove_suffix(1);
  return text;
}

long double Number(std::string_view text) { return StrToFloat(text, '.'); }

double Millimetres(std::string_view plotterUnits) {
  return static_cast<double>(Number(plotterUnits) * MmPerPlotterUnit);
}

// Walks a reply from its second field on.
class TFields {
 public:
  explicit TFields(std::string_view reply) : FRest(Trimmed(UpToNul(reply))) { Skip(); }

  // The text before the next `end`, or nothing when there is no such mark.
  std::string_view Take(char end = ',') {
    const std::size_t length = FRest.find(end);
    FComplete = FComplete && length != FRest.npos;
    const std::string_view field = FRest.substr(0, length == FRest.npos ? 0 : length);
    // Moves on to the next comma, whichever mark ended the field. Without a further comma the rest
    // stays where it is.
    Skip();
    return field;
  }

  std::string_view Rest() const { return FRest; }
  bool Complete() const { return FComplete; }

 private:
  void Skip() {
    if (const std::size_t comma = FRest.find(','); comma != FRest.npos) {
      FRest.remove_prefix(comma + 1);
    }
  }

  // A view into the caller's reply, which must outlive this object and the fields taken from it.
  std::string_view FRest;
  bool FComplete = true;
};

template <class T>
bool ParseFields(std::string_view reply, std::initializer_list<T*> targets, auto convert) {
  TFields fields(reply);
  std::size_t left = targets.size();
  // The last target's field must end in a semicolon, the others in a comma. A field without its
  // mark is converted from an empty text, and the parsing goes on.
  for (T* const target : targets) *target = convert(fields.Take(--left == 0 ? ';' : ','));
  return fields.Complete();
}

}  // namespace

void ParseHardClip(std::string_view reply, double& length, double& width) {
  TFields fields(reply);
  fields.Take();
  length = Millimetres(fields.Take());
  // The last field has no mark to end it, hence Rest. From "0,0,20000,24000" the length is 500 mm
  // and the width 600 mm.
  width = Millimetres(fields.Rest());
}

void ParseValues(std::string_view reply, std::initializer_list<double*> values) {
  ParseFields(reply, values, [](auto field) { return static_cast<double>(Number(field)); });
}

void ParseTexts(std::string_view reply, std::initializer_list<std::string*> texts) {
  ParseFields(reply, texts, std::identity());
}

TVerdict JudgeIdentity(std::string_view reply, std::string_view previousReply) {
  const std::string_view texts = TFields(reply).Rest();
  const bool hasWords = texts.find_first_not_of("0123456789+-.Ee,; \t\r\n") != texts.npos;
  const bool hasDigits = texts.find_first_of("0123456789") != texts.npos;
  // Digits without any words look like the answer to a numeric query, not like an identity.
  if (hasDigits && !hasWords) return TVerdict::Unusable;

  std::string model, other;
  // Fills model, the third field of the reply, even when the reply is incomplete; the test below
  // relies on that.
  if (ParseFields(reply, {&other, &model, &other, &other, &other}, std::identity())) {
    return TVerdict::Whole;
  }
  // An incomplete reply from an unlisted model is accepted once it comes twice alike. Requiring
  // words keeps two empty replies from passing.
  const bool repeats = hasWords && Trimmed(reply) == Trimmed(previousReply);
  return ModelNamed(model).Known || repeats ? TVerdict::Short : TVerdict::Unusable;
}

// The name is the third field and needs a comma after it: "a,b,Tazel,c" gives "Tazel", but
// "a,b,Tazel" gives an empty name.
std::string ProbedModelName(std::string_view answer) {
  TFields fields(answer);
  fields.Take();
  return std::string(Trimmed(fields.Take()));
}

}  // namespace cutter

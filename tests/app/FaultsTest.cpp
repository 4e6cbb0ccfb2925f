// Every kind of fault at every step of every action, on every link.

#include <random>

#include "tests/app/Fixture.h"

namespace {

// Holds no session of its own, as the tests build a new one for each fault and step.
class Faults : public testing::TestWithParam<TLinkType> {};
ON_EACH_LINK(Faults);

// None of the values is one that the first cutter of a session has.
const sim::TMemory OtherCutter{.Model = "Vendra 24 Velq",
                               .Speed = 60,
                               .Force = 170,
                               .BladeOffset = 500,
                               .Quality = 3,
                               .Smooth = 1,
                               .Unroll = 0,
                               .Media = 1,
                               .ScaleX = 9000,
                               .ScaleY = 9001,
                               .KvsX = 7,
                               .KvsY = 8};

// The eleven numbers that a wrong write could change. Comparing them before and after shows
// whether values of another cutter, or of a stray reply, were written.
auto StoredValues(const sim::TMemory& m) {
  return std::vector{m.Speed, m.Force,  m.BladeOffset, m.Quality, m.Smooth, m.Unroll,
                     m.Media, m.ScaleX, m.ScaleY,      m.KvsX,    m.KvsY};
}

// Clicks a writing button with nothing changed. Returns whether it wrote, rather than refused.
bool Writes(TSession& s, TButton* button) {
  // Act returns only what this click sent, so an empty list means a refusal. Messages left from
  // earlier steps must be taken before the call, or the next check fails on them.
  const bool wrote = !s.Act(button).empty();
  EXPECT_EQ(s.TakeMessages(), wrote ? TTexts{} : TTexts{ReadFirst});
  return wrote;
}

void ExpectTheNextConnectToWork(TSession& s) {
  s.Device.Unplugged = false;
  // The hook has to go before the connect: one left by UnplugAtWrite would pull the plug again at
  // the write with its number.
  s.Device.BeforeWrite = nullptr;
  s.Cutter.ClearFaults();
  s.ShowPage(s.Form.TabSheet1);
  EXPECT_EQ(s.Connect(), AllQueries);
  EXPECT_EQ(s.TakeMessages(), TTexts{});
  EXPECT_TRUE(Writes(s, s.Form.BuKVSIIUpdate));
}

void UnplugAtWrite(TSession& s, std::size_t number) {
  // The hook runs before a write is recorded and Act empties the record, so the number counts from
  // 0 for each click. With 2, two writes get through and the third finds the device gone; any
  // write after that trips the first check.
  s.Device.BeforeWrite = [&s, number] {
    EXPECT_FALSE(s.Device.Unplugged) << "a write followed one that had failed";
    if (s.Device.Writes.size() == number) s.Device.Unplug();
  };
}

TEST_P(Faults, ABadReplyGivesAtMostOneMessageAndNoWriteThatDependsOnIt) {
  const std::pair<const char*, sim::TFault> faults[] = {{"silent", {.Silent = true}},
                                                        {"late", {.Delay = 3200}},
                                                        {"garbled", {.Garble = "0,x,y,z"}},
                                                        {"lines", {.Garble = "0,x\r0,y,\r\r"}}};
  for (const auto& [name, fault] : faults) {
    for (std::size_t step = 0; step < AllQueries.size(); ++step) {
      const std::string& query = AllQueries[step];
      SCOPED_TRACE(name + (" at " + query));
      TSession s(GetParam());
      s.Connect();
      // Longer than the three seconds that a reply is waited for, so a second failure has time to
      // turn up while the first message is still open.
      s.MessageReadingTime = 4000;
      // The form still holds the first cutter's values. Should a write go out after a bad read
      // with those, the stored values below would differ.
      s.Cutter.SetMemory(OtherCutter);
      s.Cutter.SetFault(fault, query);
      // No answer to the paper, settings or scale query ends the read at once. A garbled answer
      // does not, and neither does trouble with the two later queries.
      const bool stops = !fault.Garble && step < 3;
      const TTexts sent = s.Act(s.Form.BuQuery);
      s.RunFor(500);  // a late reply has come by now
      s.Cutter.ClearFaults();

      const TTexts messages = s.TakeMessages();
      if (query == IdentityQuery) {
        EXPECT_EQ(messages, TTexts{});
      } else {
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0] == NoMachine, !fault.Garble) << messages[0];
      }
      // Silence at the scale query, step 2, leaves three queries sent. Without a usable identity
      // the offsets are not asked for, which makes four.
      EXPECT_EQ(sent.size(), stops ? step + 1 : query == IdentityQuery ? 4 : 5);

      const bool modelRead = !stops && query != IdentityQuery;
      EXPECT_EQ(Writes(s, s.Form.BuUpdate), modelRead && query != SettingsQuery);
      // A silent identity leaves the scale writable, but a garbled one does not, since it may be a
      // sign that the replies have slipped against their queries.
      const bool scaleInDoubt = query == ScaleQuery || (query == IdentityQuery && fault.Garble);
      EXPECT_EQ(Writes(s, s.Form.BuScale2), !stops && !scaleInDoubt);
      EXPECT_EQ(Writes(s, s.Form.BuKVSIIUpdate), modelRead && query != OffsetsQuery);
      // Holds for the permitted writes too: they may only put back what was just read from this
      // cutter.
      EXPECT_EQ(StoredValues(s.Cutter.Memory()), StoredValues(OtherCutter));
      ExpectTheNextConnectToWork(s);
    }
  }
}

// The scale and the offsets come in the same form, and so can the tail of a broken reply.
TEST_P(Faults, AStrayReplyBetweenTheOthersIsNotWrittenBack) {
  for (std::uint32_t round = 0; round < 84; ++round) {
    // Each delay serves two rounds, one per stray reply: rounds 0 and 1 give 0 ms, rounds 82 and
    // 83 give 410 ms.
    const std::uint32_t delay = round / 2 * 10;
    // The short reply fits the scale and the offsets. The long one is a settings reply with this
    // cutter's own values, so it does harm only by pushing later replies out of place.
    const std::string stray = round % 2 ? "0,1,3;" : "0,60,170,500,3,1,0,1;";
    SCOPED_TRACE(stray + " after " + std::to_string(delay));
    TSession s(GetParam());
    s.Cutter.SetMemory(OtherCutter);
    // Ends the connecting read at its third query, so the scale and the offsets must come from the
    // read that the stray reply disturbs.
    s.Cutter.SetFault({.Silent = true}, ScaleQuery);
    s.Connect();
    s.Cutter.ClearFaults();
    s.Device.BeforeWrite = [&] {
      if (s.Device.Writes.empty()) After(delay, [&] { s.Device.Say(stray + "\r\n"); });
    };
    s.Act(s.Form.BuQuery);
    // Act empties the record for each click, so a hook left in place would send another stray
    // reply with the first write of every button below.
    s.Device.BeforeWrite = nullptr;
    s.TakeMessages();
    for (TButton* const button : {s.Form.BuUpdate, s.Form.BuScale2, s.Form.BuKVSIIUpdate}) {
      // Writing and refusing are both accepted here. What must not happen is, say, 1 and 3
      // replacing the scale of 9000 and 9001.
      Writes(s, button);
    }
    EXPECT_EQ(StoredValues(s.Cutter.Memory()), StoredValues(OtherCutter));
  }
}

TEST_P(Faults, AShortIdentityAllowsTheWritesIfItsModelIsKnownOrOnceItRepeats) {
  const std::tuple<const char*, bool, bool> cases[] = {
      {"7,ZQV,Vendra 24 Velq,V4.17,2019/03/08,10:41", true, true},
      {"7,ZQV,Vendra 24 Velq,V4.17,2019/03/08;", true, true},
      {"7,ZQV,Vendra 24 Velq,\rV4.17,2019/03/08,10:41;", true, true},  // its tail is no offsets
      {"7,ZQV,Other,V4.17,2019/03/08;", false, true},
      {"0,10000,10000;", false, false},
      {" ", false, false}};
  for (const auto& [identity, atOnce, whenRepeated] : cases) {
    SCOPED_TRACE(identity);
    TSession s(GetParam());
    s.Connect();
    s.Cutter.SetFault({.Garble = identity}, IdentityQuery);
    // The fault stays set for both passes. An unknown model such as Other is refused in the first
    // and accepted when the second read brings the same line; a line that looks like a scale reply
    // is refused both times.
    for (const bool allowed : {atOnce, whenRepeated}) {
      s.Act(s.Form.BuQuery);
      for (TButton* const button : {s.Form.BuUpdate, s.Form.BuScale2, s.Form.BuKVSIIUpdate}) {
        EXPECT_EQ(Writes(s, button), allowed) << button->Caption();
      }
    }
  }
}

TEST_P(Faults, ClicksWhileTheLastRepliesAreAwaitedDoNotOutrunThem) {
  TSession s(GetParam());
  s.Connect();
  s.Cutter.SetFault({.Delay = 500, .Garble = "0,10000,10000;"}, IdentityQuery);
  // Click lets no time pass afterwards, so the next button is pressed while the delayed identity
  // is still awaited. It must wait for that reply and then refuse.
  s.Click(s.Form.BuQuery);
  EXPECT_FALSE(Writes(s, s.Form.BuScale2));

  s.Cutter.ClearFaults();
  s.Cutter.SetFault({.Silent = true}, OffsetsQuery);
  s.ShowPage(s.Form.TabSheet1);
  s.Click(s.Form.BuQuery);
  // Still within the three seconds allowed for the offsets, so the second read begins during that
  // wait. Both end in silence, yet only one message may appear.
  s.RunFor(2000);
  s.Cutter.SetFault({.Silent = true});
  s.Act(s.Form.BuQuery);
  EXPECT_EQ(s.TakeMessages(), TTexts{NoMachine});
}

TEST_P(Faults, SeveralBadRepliesToOneClickStillGiveOneMessage) {
  TSession s(GetParam());
  s.Connect();
  s.MessageReadingTime = 4000;
  s.Cutter.SetFault({.Garble = "0,first,"}, SettingsQuery);
  s.Cutter.SetFault({.Garble = "0,second,"}, ScaleQuery);
  s.Cutter.SetFault({.Silent = true}, OffsetsQuery);
  EXPECT_EQ(s.Act(s.Form.BuQuery), AllQueries);
  EXPECT_EQ(s.TakeMessages(), TTexts{ErrorBox(NotANumber("first"))});
  // The settings reply is still garbled and comes first, but silence at the scale query ends the
  // read, and its message is the one shown.
  s.Cutter.SetFault({.Silent = true}, ScaleQuery);
  s.Act(s.Form.BuQuery);
  EXPECT_EQ(s.TakeMessages(), TTexts{NoMachine});
}

TEST_P(Faults, UnpluggingStopsAnyActionAtThatWriteWithOneMessage) {
  // Pointers to members, because each step starts a new session with a new form. The counts are
  // those of an undisturbed click; the 7 are two writes and a full read.
  const std::pair<TButton * TMainForm_::*, std::size_t> actions[] = {
      {&TMainForm_::BuQuery, 5},
      {&TMainForm_::BuUpdate, 8},
      {&TMainForm_::BuScale1, 1},
      {&TMainForm_::BuScale2, 1},
      {&TMainForm_::BuKVSIIUpdate, 7}};
  for (const auto& [button, writeCount] : actions) {
    for (std::size_t step = 0; step < writeCount; ++step) {
      TSession s(GetParam());
      SCOPED_TRACE((s.Form.*button)->Caption() + " at write " + std::to_string(step));
      s.Connect();
      s.MessageReadingTime = 4000;
      UnplugAtWrite(s, step);
      // The write that meets the unplugged device is not recorded, so the count equals the step.
      EXPECT_EQ(s.Act(s.Form.*button).size(), step);
      EXPECT_EQ(s.TakeMessages(), TTexts{NoMachine});
      ExpectTheNextConnectToWork(s);
    }
  }
}

TEST_P(Faults, UnpluggingWhileAReplyIsAwaitedIsSilence) {
  TSession s(GetParam());
  s.Connect();
  s.Cutter.SetFault({.Silent = true}, SettingsQuery);
  // By then the paper reply has come and the settings query is out, which accounts for two writes.
  After(500, [&] { s.Device.Unplug(); });
  EXPECT_EQ(s.Act(s.Form.BuQuery).size(), 2u);
  EXPECT_EQ(s.TakeMessages(), TTexts{NoMachine});
  ExpectTheNextConnectToWork(s);
}

TEST_P(Faults, AKvsUpdateThatIsCutOffKeepsTheStoredOffsetsAndDoesNotReconnect) {
  TSession s(GetParam());
  s.Connect();
  s.ShowPage(s.Form.TabSheet2);
  s.Step(s.Form.UpDown1, 4);
  // Lets the first write of the update through and stops the second, before the read that would
  // follow a complete one.
  UnplugAtWrite(s, 1);
  s.TakeCalls();
  s.Act(s.Form.BuKVSIIUpdate);
  EXPECT_EQ(s.TakeMessages(), TTexts{NoMachine});
  EXPECT_EQ(s.TakeCalls({"CreateFileA", "LibraryOpen"}), TTexts{});
  s.ShowPage(s.Form.TabSheet1);
  EXPECT_EQ(s.Form.LaKVSII_X_Offset->Caption(), "3");
}

// Mostly well-formed, or it would never get past the first field.
class TNoise {
 public:
  explicit TNoise(unsigned seed) : FRandom(seed) {}

  unsigned Below(unsigned limit) { return FRandom() % limit; }

  std::string Field() {
    static const TTexts fields = {"0",      "3",          "500",         "-500",
                                  "499.9",  "1e308",      "-1e308",      "1e999",
                                  "1e-320", "2147483648", "-2147483649", "5e7",
                                  "",       "%s%n",       "Tazel",       "Vendra 24 Velq"};
    // Nine fields in ten come from the table, and three in four of those from its first seven
    // entries, which are all finite numbers. The rest are raw bytes, up to 5 of them or, one time
    // in eight, up to 4999.
    if (Below(10) > 0) return fields[Below(Below(4) > 0 ? 7 : fields.size())];
    std::string bytes(Below(Below(8) > 0 ? 6 : 5000), '\0');
    for (char& byte : bytes) byte = static_cast<char>(Below(256));
    return bytes;
  }

  std::string Reply(unsigned fieldCount) {
    std::string reply = Field();
    // Gives one field more than the count, for the leading one: a count of 2 makes a reply shaped
    // like "0,1,3".
    for (unsigned i = 0; i < fieldCount; ++i) reply += "," + Field();
    return reply;
  }

 private:
  std::mt19937 FRandom;
};

TEST_P(Faults, ArbitraryRepliesAndEditTextsAreSafe) {
  // A fixed seed for each link, so that a failure comes back in the next run.
  TNoise noise(2031 + GetParam());
  TSession s(GetParam());
  TMainForm_& f = s.Form;
  s.Connect();
  int writes = 0;
  for (int round = 0; round < 100; ++round) {
    SCOPED_TRACE(round);
    s.Cutter.ClearFaults();
    const unsigned fieldCounts[] = {3, 7, 2, 5, 2};
    for (std::size_t i = 0; i < AllQueries.size(); ++i) {
      // Leaves about half of the replies intact in each round, so that reads can succeed and
      // writes follow.
      if (noise.Below(2)) continue;
      s.Cutter.SetFault({.Garble = noise.Reply(fieldCounts[i]) + (i > 0 ? ";" : "")},
                        AllQueries[i]);
    }
    s.ShowPage(f.TabSheet1);
    s.Type(f.CBOffset, noise.Field());
    s.Pick(f.CoUnit, f.CoUnit->Items()[noise.Below(2)]);
    s.TakeMessages();

    for (TButton* const button : {f.BuQuery, f.BuUpdate, f.BuScale1, f.BuScale2, f.BuKVSIIUpdate}) {
      // The edits take input only while their page is shown, so the page is turned before they are
      // filled.
      s.ShowPage(static_cast<TTabSheet*>(button->Owner()));
      for (TEdit* const edit : {f.EdTestDraw_X, f.EdTestDraw_Y, f.EdMeasure_x, f.EdMeasure_y,
                                f.EdKVSII_X_Offset, f.EdKVSII_Y_Offset}) {
        if (edit->Usable() && noise.Below(4) == 0) s.Type(edit, noise.Field());
      }
      if (!button->Visible()) continue;
      for (const std::string& text : s.Act(button)) {
        ++writes;
        // Neither an exponent, as in 1e308, nor a word like nan or inf nor text from a reply may
        // get into a command; the set has no lower-case letters.
        EXPECT_EQ(text.find_first_not_of("\033.,;:-0123456789CDHOPRSUV"), text.npos) << text;
        EXPECT_EQ(text.find("--"), text.npos) << text;
      }
      EXPECT_LE(s.TakeMessages().size(), 1u);
    }
  }
  // Without this the test would still pass if every click were refused.
  EXPECT_GT(writes, 500) << "the noise hardly gets past the checks";
  ExpectTheNextConnectToWork(s);
}

}  // namespace

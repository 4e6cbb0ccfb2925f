#pragma once

#include <gtest/gtest.h>

#include <utility>

#include "app/MainForm.h"
#include "tests/Raises.h"
#include "tests/standin/Machine.h"

using namespace standin;

inline const std::string PaperQuery = "OH;", SettingsQuery = "\033.R1:", ScaleQuery = "\033.R3:",
                         IdentityQuery = "\033.R4:", OffsetsQuery = "\033.R5:",
                         Closing = "\033.C1;0;:";
// What reading a cutter with the KVS function sends.
inline const TTexts AllQueries = {PaperQuery, SettingsQuery, ScaleQuery, IdentityQuery,
                                  OffsetsQuery};

inline const std::string NoMachine = "No Machine Connected",
                         ReadFirst = "Please read the parameters from the cutter first.";

inline std::string ErrorBox(const std::string& message) { return "[error] " + message + "."; }

// The program, just started, on a machine with one cutter on the given link; and an operator.
// A message that the test has not taken by the end fails it.
class TSession : public TMachine {
 public:
  explicit TSession(TLinkType link = ltSerial, char decimalSeparator = '.');
  ~TSession();

  TPort& AddPort(const std::string& name, sim::TCutter* cutter);
  TPrinter& AddPrinter(const std::string& path, sim::TCutter* cutter);

  // Each fails the test when the operator could not do it. None lets time pass afterwards.
  void Click(TButton* button);
  void Pick(TComboBox* list, const std::string& item);
  void Type(TTextControl* box, const std::string& text);
  void Step(TUpDown* arrows, int clicks);
  void ShowPage(TTabSheet* page);
  TTexts DropDown();

  // Clicks the button on its page and waits for all that follows. Returns what Device was sent.
  TTexts Act(TButton* button);
  TTexts Connect() { return Connect(Entry()); }
  TTexts Connect(const std::string& entry);

  std::string Entry() const;
  TTexts TakeMessages() { return std::exchange(MessageBoxes, {}); }
  // Closes the window. The destructor does so otherwise.
  void Quit();

  const TLinkType Link;
  sim::TCutter Cutter;
  TDevice& Device;
  TMainForm_& Form;

 private:
  TDevice& Attach();
  TMainForm_& Start(char decimalSeparator);
  void Operate(TControl* control, const std::function<void()>& input);
};

class AppTest : public testing::Test, protected TSession {};

class EachLinkTest : public testing::TestWithParam<TLinkType>, protected TSession {
 protected:
  EachLinkTest() : TSession(GetParam()) {}
};

#define ON_EACH_LINK(Suite) \
  INSTANTIATE_TEST_SUITE_P(, Suite, testing::Values(ltSerial, ltUsbLibrary, ltUsbDevice), LinkName)

std::string LinkName(const testing::TestParamInfo<TLinkType>& info);

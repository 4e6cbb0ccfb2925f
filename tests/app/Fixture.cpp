/*
 * Starts the program on a simulated machine with one cutter attached and works its window as an
 * operator would. Input goes through Operate, which first checks that the control can be used. Act
 * builds on that: it turns to the button's page, clicks, lets simulated time run on and returns
 * what the device was sent. Closing the session checks that no message was left untaken.
 */
#include "tests/app/Fixture.h"

#include <algorithm>

#include "toolkit/Application.h"
#include "toolkit/Numbers.h"

namespace {

// Longer than anything that a click leaves running.
constexpr std::uint32_t Aftermath = 3300;

}  // namespace

// Runs in the order of the members' declaration: Attach needs Link and Cutter, and the cutter has
// to be in place before the program starts.
TSession::TSession(TLinkType link, char decimalSeparator)
    : Link(link), Device(Attach()), Form(Start(decimalSeparator)) {}

TSession::~TSession() {
  // Closing comes first, so that messages raised by it are checked as well.
  Quit();
  EXPECT_EQ(MessageBoxes, TTexts{}) << "unexpected messages";
  ::DecimalSeparator = '.';
}

// Device keeps this reference while tests add more printers and ports, so the containers must not
// move their elements.
TDevice& TSession::Attach() {
  if (Link == ltSerial) return AddPort("COM3", &Cutter);
  if (Link == ltUsbDevice) return AddPrinter(R"(\\?\usb#cutter)", &Cutter);
  Library.Devices[2].Cutter = &Cutter;
  return Library.Devices[2];
}

std::string TSession::Entry() const {
  if (Link == ltUsbDevice) return Cutter.Memory().Model;
  return Link == ltSerial ? "COM3" : "ZQV USB2";
}

TMainForm_& TSession::Start(char decimalSeparator) {
  DecimalSeparator = decimalSeparator;
  Application.Initialize();
  Application.CreateForm(MainForm_);
  Application.Run();
  return *MainForm_;
}

void TSession::Quit() { Application.FreeForms(); }

TPort& TSession::AddPort(const std::string& name, sim::TCutter* cutter) {
  if (!PortRegistry) PortRegistry.emplace();
  // The added zero is part of the stored data, as in a registry string.
  PortRegistry->push_back(name + '\0');
  TPort& port = Ports[R"(\\.\)" + name];
  port.Cutter = cutter;
  return port;
}

TPrinter& TSession::AddPrinter(const std::string& path, sim::TCutter* cutter) {
  TPrinter& printer = Printers.emplace_back();
  printer.Path = path;
  printer.Cutter = cutter;
  return printer;
}

void TSession::Operate(TControl* control, const std::function<void()>& input) {
  // A failed assertion leaves only this function; the caller carries on.
  ASSERT_TRUE(control->Usable()) << "'" << control->Caption() << "' takes no input";
  Application.Guard(input);
}

void TSession::Click(TButton* button) {
  Operate(button, [&] { button->Click(); });
}

void TSession::Pick(TComboBox* list, const std::string& item) {
  const auto found = std::ranges::find(list->Items(), item);
  ASSERT_NE(found, list->Items().end()) << "'" << item << "' is not listed";
  // Of several equal entries the first is picked. The list is not refreshed here, so a drop-down
  // must have filled it.
  Operate(list, [&] { list->Pick(static_cast<int>(found - list->Items().begin())); });
}

void TSession::Type(TTextControl* box, const std::string& text) {
  Operate(box, [&] { box->Type(text); });
}

void TSession::Step(TUpDown* arrows, int clicks) {
  for (int i = 0; i < std::abs(clicks); ++i) {
    Operate(arrows, [&] { arrows->Step(clicks > 0 ? updUp : updDown); });
  }
}

void TSession::ShowPage(TTabSheet* page) {
  Operate(Form.TSSetting, [&] { Form.TSSetting->PickTab(page == Form.TabSheet1 ? 0 : 1); });
}

TTexts TSession::DropDown() {
  Operate(Form.CBConnects, [&] { Form.CBConnects->DropDown(); });
  return Form.CBConnects->Items();
}

TTexts TSession::Act(TButton* button) {
  if (auto* const page = dynamic_cast<TTabSheet*>(button->Owner())) ShowPage(page);
  // Emptied right before the click, which also drops the identity query that a drop-down sends to
  // a cutter on the device link.
  Device.Writes.clear();
  Device.WriteTimes.clear();
  Click(button);
  RunFor(Aftermath);
  return Device.Writes;
}

TTexts TSession::Connect(const std::string& entry) {
  DropDown();
  Pick(Form.CBConnects, entry);
  return Act(Form.BuConnect);
}

std::string LinkName(const testing::TestParamInfo<TLinkType>& info) {
  const char* const names[] = {"Serial", "Library", "DevicePath"};
  // Indexed by the enumerator's value, so the names must keep the order of TLinkType.
  return names[info.param];
}

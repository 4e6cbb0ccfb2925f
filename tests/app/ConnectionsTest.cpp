/*
 * Checks what the connection box lists when it drops down, and which device a picked or typed
 * entry then opens. The tests put printers, registry ports and library devices on the simulated
 * machine, make system calls fail, and compare the list, the messages, the recorded calls and the
 * open handles. The Connections fixture has its own cutter on the serial link, so COM3 is listed
 * unless the registry cannot be read. The last test drives CUsbIF directly, without the window.
 */
#include <algorithm>

#include "tests/app/Fixture.h"

namespace {

class Connections : public AppTest {
 protected:
  // The list shows this name without its outer blanks, a connection shows it with them. The COM in
  // the next name must not make a printer pass for a port.
  sim::TCutter Tazel{{.Model = " Tazel "}};
  sim::TCutter Brox{{.Model = "Brox-24 COM"}};
};

TEST_F(Connections, ListPrintersThenPortsThenLibraryDevicesAndLeaveNothingOpen) {
  const TPrinter& tazel = AddPrinter("tazel", &Tazel);
  AddPrinter("silent", nullptr);
  AddPrinter("jammed", &Brox).WritesBlock = true;
  // AddPort ends its names with a zero character, these two have none. The short one is still
  // listed whole, the one of 441 characters is left out.
  PortRegistry->insert(PortRegistry->end(), {std::string(441, 'x'), "unterminated"});
  // Subscripting alone puts a device on the machine. Number 4 is one too many: only 0 and 3 appear
  // in the list.
  Library.Devices[0];
  Library.Devices[3];
  Library.Devices[4];
  Type(Form.CBConnects, "typed");

  const std::uint64_t start = Now();
  EXPECT_EQ(DropDown(), (TTexts{"Tazel", "", "", "COM3", "unterminated", "ZQV USB0", "ZQV USB3"}));
  // Printers are probed in turn: 100 ms for the one that answers, 1000 each for the silent and the
  // jammed one.
  EXPECT_NEAR(Now() - start, 100 + 1000 + 1000, 5);
  EXPECT_EQ(tazel.Writes, TTexts{"\033.R4:\r\n"});
  EXPECT_EQ(Form.CBConnects->Text(), "typed");
  for (const char* kind : {"printer", "library device", "registry key", "device set"}) {
    EXPECT_EQ(std::ranges::count(OpenHandles(), kind), 0) << kind;
  }
}

TEST_F(Connections, SourcesThatCannotBeReadListNothing) {
  AddPrinter("tazel", &Tazel);
  Library.Devices[0];
  Fail("SetupDiGetClassDevsA", AccessDenied);
  Fail("RegQueryInfoKeyA", AccessDenied, 1);
  Library.Installed = false;
  EXPECT_EQ(DropDown(), TTexts{});
  PortRegistry.reset();
  Library.Installed = true;
  for (const int ordinal : {2, 3, 4, 8, 9}) {
    Library.MissingOrdinal = ordinal;
    EXPECT_EQ(DropDown(), TTexts{}) << ordinal;
  }
}

TEST_F(Connections, EachEntryOpensTheDeviceThatItWasListedFor) {
  sim::TCutter second({.Model = "second"}), port({.Model = "virtual"});
  AddPrinter("unwritable", &Tazel);
  AddPrinter("brox", &Brox);
  AddPort("CNCA0", &port);
  Library.Devices[0].Cutter = &Tazel;
  Library.Devices[1].Cutter = &second;
  const std::pair<const char*, const char*> cases[] = {{"Brox-24 COM", "Brox-24 COM"},
                                                       {"COM3", "Vendra II 52 Velq"},
                                                       {"CNCA0", "virtual"},
                                                       {"ZQV USB1", "second"},
                                                       {"ZQV USB0", " Tazel "}};
  for (const auto& [entry, model] : cases) {
    // Set again for each entry, because the drop-down inside Connect uses the failure up on the
    // first printer.
    Fail("CreateFileA", AccessDenied, 1, 1);
    Connect(entry);
    EXPECT_EQ(TakeMessages(), TTexts{"Error Write Handle"});
    EXPECT_EQ(Form.LaMName->Caption(), model);
    // COM3 holds exactly one handle while it is connected and none once another entry has replaced
    // it.
    EXPECT_EQ(Device.OpenHandles, entry == Entry());
  }
  EXPECT_EQ(Printers[1].OpenHandles + Library.Devices[1].OpenHandles, 0);
}

TEST_F(Connections, APrinterThatCannotBeReadIsListedWithoutAName) {
  AddPrinter("tazel", &Tazel);
  Fail("CreateFileA", AccessDenied, 1);
  EXPECT_EQ(DropDown(), (TTexts{"", "COM3"}));
  EXPECT_EQ(TakeMessages(), TTexts{"Error Read Handle"});
}

TEST_F(Connections, TypedTextGoesByWhatItContains) {
  AddPrinter("tazel", &Tazel);
  Library.Devices[1].Cutter = &Brox;
  DropDown();
  // An upper-case COM anywhere in the text makes it a port, even after a library name, while com3
  // opens nothing. A library name needs exactly one known digit: "ZQV USB" and "ZQV USB11" are
  // turned down without a call.
  const std::tuple<const char*, TTexts, TTexts> cases[] = {
      {"com3", {}, {NoMachine}},
      {"COM3", {R"(CreateFileA \\.\COM3)"}, {}},
      {"lpt1", {R"(CreateFileA \\.\lpt1)"}, {"[error] Port not open (Error: 2)"}},
      {"ZQV USB1", {"LibraryOpen 1"}, {}},
      {"ZQV USB0", {"LibraryOpen 0"}, {NoMachine}},
      {"ZQV USB", {}, {NoMachine}},
      {"ZQV USB11", {}, {NoMachine}},
      {"ZQV USB1 COM", {R"(CreateFileA \\.\ZQV USB1 COM)"}, {"[error] Port not open (Error: 2)"}}};
  for (const auto& [text, opened, messages] : cases) {
    Type(Form.CBConnects, text);
    TakeCalls();
    Act(Form.BuConnect);
    EXPECT_EQ(TakeCalls({"CreateFileA", "LibraryOpen"}), opened) << text;
    EXPECT_EQ(TakeMessages(), messages) << text;
  }
}

TEST(LiveLink, SurvivesALaterDropDownAndIsWhatAReconnectReaches) {
  sim::TCutter before({.Model = "before"}), after({.Model = "after"});
  TSession s(ltUsbDevice);
  s.Connect();
  s.Printers.emplace_front().Path = "before";
  s.Printers.front().Cutter = &before;
  s.AddPrinter("after", &after);
  // The answer comes after the probe's 1000 ms, so the connected cutter is listed without a name.
  // RunFor then lets the answer arrive before the next read.
  s.Cutter.SetFault({.Delay = 1500}, IdentityQuery);
  EXPECT_EQ(s.DropDown(), (TTexts{"before", "", "after"}));
  s.RunFor(1000);
  s.Cutter.ClearFaults();

  EXPECT_EQ(s.Act(s.Form.BuQuery), AllQueries) << "the probe's late answer must be dropped";
  // Two writes for the update, then the five queries of a fresh read. They reach the same cutter
  // although a printer now stands before it in the list.
  EXPECT_EQ(s.Act(s.Form.BuKVSIIUpdate).size(), 2 + AllQueries.size());
  EXPECT_EQ(before.Instructions(), TTexts{IdentityQuery});
  EXPECT_EQ(after.Instructions(), TTexts{IdentityQuery});
}

TEST_F(Connections, TheLocatorKeepsToItsTableWhateverTheSystemReports) {
  for (int i = 0; i < 33; ++i) AddPrinter("path" + std::to_string(i), nullptr);
  CUsbIF locator;
  EXPECT_EQ(locator.FindDevices(), 32);
  EXPECT_STREQ(locator.DevicePath[31], "path31");

  Printers.resize(4);
  Printers[0].Path = Printers[1].Path = "changed";
  Printers[2].Path = std::string(255, 'x');
  Printers[3].Path = std::string(256, 'x');
  // The first entry fails at enumeration and the second at its details, so both keep their old
  // paths and still count. A path of 255 characters can be opened; one of 256, at index 3, is
  // refused without a system call, just like the indexes outside 0 to 31.
  Fail("SetupDiEnumDeviceInterfaces", AccessDenied, 1);
  Fail("SetupDiGetDeviceInterfaceDetailA", AccessDenied, 2);
  EXPECT_EQ(locator.FindDevices(), 4);
  EXPECT_STREQ(locator.DevicePath[0], "path0");
  EXPECT_STREQ(locator.DevicePath[1], "path1");
  EXPECT_TRUE(OwnFile(locator.OpenDevice(2, "")));
  TakeCalls();
  for (const int index : {-1, 3, 32})
    EXPECT_EQ(locator.OpenDevice(index, ""), INVALID_HANDLE_VALUE);
  EXPECT_EQ(TakeCalls(), TTexts{});
}

}  // namespace

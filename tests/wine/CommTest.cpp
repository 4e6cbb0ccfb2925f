#include "comm/Comm.h"

#include <gtest/gtest.h>

#include "tests/Raises.h"
#include "tests/wine/Driver.h"

namespace {

// A pseudo-terminal has no modem lines, so a wait for all events fails and one for bytes does not.
TEST(RealPort, CarriesBytesBothWaysClosesAndOpensAgain) {
  const TLinkedCutter farEnd(TLinkedCutter::Serial);
  TComm port(nullptr, {.Properties = {.DeviceName = R"(\\.\)" + farEnd.Entry}});
  const std::string expected = "0,0,48000,24400\r\n";
  for (const TCommEventTypes events : {AllCommEvents, TCommEventTypes{evRxChar}, AllCommEvents}) {
    port.SetMonitorEvents(events);
    port.Open();
    EXPECT_EQ(port.Write("OH;", 3), 3);
    Await("the reply", [&] { return port.InQueCount() == std::ssize(expected); });
    std::string reply(expected.size(), '?');
    EXPECT_EQ(port.Read(reply.data(), static_cast<DWORD>(reply.size())), std::ssize(expected));
    EXPECT_EQ(reply, expected);
    port.Close();
    EXPECT_FALSE(port.Enabled());
  }
}

TEST(RealPort, RefusesWhatIsMissingOrNoCharacterDevice) {
  TComm port(nullptr, {.Properties = {.DeviceName = R"(\\.\COM99)"}});
  EXPECT_EQ(ErrorOf([&] { port.Open(); }), "Port not open (Error: 2)");
  port.SetDeviceName(R"(C:\windows\win.ini)");
  EXPECT_EQ(ErrorOf([&] { port.Open(); }), "Port not open (Error: -1)");
}

}  // namespace

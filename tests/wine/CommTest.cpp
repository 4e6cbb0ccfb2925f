/*
 * Runs the port component against a real serial driver: a full exchange with a linked cutter, many
 * quick closings, and names that must not open. Replies and events come in real time, so the
 * exchange waits for conditions instead of asserting at once.
 */
#include "comm/Comm.h"

#include <gtest/gtest.h>

#include "tests/Raises.h"
#include "tests/wine/Driver.h"

namespace {

// The 32-bit system's port is an emulated UART. The host's is a pseudo-terminal, which has no modem
// lines: there a wait for all events fails, and one for bytes ends without saying why.
constexpr bool PortIsUart = sizeof(void*) == 4;

TEST(RealPort, CarriesBytesBothWaysClosesAndOpensAgain) {
  const TLinkedCutter farEnd(TLinkedCutter::Serial);
  TComm port(nullptr, {.Properties = {.DeviceName = R"(\\.\)" + farEnd.Entry}});
  const std::string expected = "0,0,48000,24400\r\n";
  DWORD announced = 0;
  port.OnRxChar = [&](TObject*, DWORD count) { announced = count; };
  // Going back to the first event set shows that a closed port can be opened again with either
  // choice.
  for (const TCommEventTypes events : {AllCommEvents, TCommEventTypes{evRxChar}, AllCommEvents}) {
    announced = 0;
    port.SetMonitorEvents(events);
    port.Open();
    EXPECT_EQ(port.Write("OH;", 3), 3);
    Await("the reply", [&] { return port.InQueCount() == std::ssize(expected); });
    if (PortIsUart) {
      Await("the event for the reply", [&] {
        // The handler runs on this thread, and only when synchronised calls are processed here.
        CheckSynchronize();
        return announced > 0;
      });
    }
    std::string reply(expected.size(), '?');
    EXPECT_EQ(port.Read(reply.data(), static_cast<DWORD>(reply.size())), std::ssize(expected));
    EXPECT_EQ(reply, expected);
    port.Close();
    EXPECT_FALSE(port.Enabled());
  }
}

TEST(RealPort, ClosesWhereverItsEventThreadStands) {
  TComm port(nullptr, {.Properties = {.DeviceName = R"(\\.\)" + std::string(sim::SerialPortName)}});
  for (int round = 0; round < 200; ++round) {
    port.Open();
    // Zero to nine driver calls shift the moment of closing, so the 200 rounds try each delay 20
    // times.
    for (int pause = 0; pause < round % 10; ++pause) port.GetModemState(1);
    port.Close();
    ASSERT_FALSE(port.Enabled());
  }
}

TEST(RealPort, RefusesWhatIsMissingOrNoCharacterDevice) {
  TComm port(nullptr, {.Properties = {.DeviceName = R"(\\.\COM99)"}});
  EXPECT_EQ(ErrorOf([&] { port.Open(); }), "Port not open (Error: 2)");
  port.SetDeviceName(R"(C:\windows\win.ini)");
  // The file exists and can be opened, so no system error applies; -1 marks a handle that is not a
  // character device.
  EXPECT_EQ(ErrorOf([&] { port.Open(); }), "Port not open (Error: -1)");
}

}  // namespace

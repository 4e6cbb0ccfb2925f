// Runs the program given as the argument with a different simulated cutter on each link.

#include <cstdio>

#include "sim/wine/Attachments.h"
#include "sim/wine/Process.h"

// Catches what the set-up throws, so a missing cable or program ends in a message and exit code 1.
int main(int argc, char** argv) try {
  if (argc != 2) throw std::runtime_error("usage: Demo.exe PROGRAM");
  sim::TCutter printer({.Model = "Vendra II 52 Velq"});
  sim::TCutter serial({.Model = "Tazel", .PaperWidth = 12200, .Force = 120});
  sim::TCutter library({.Model = "Prototype 60", .TakesForceIn256ths = true, .Force = 200});
  // Declared after the cutters, so the attachments are destroyed first and no serving thread
  // outlives the cutter it refers to.
  const auto attachments = {sim::AttachAsPrinter(printer), sim::AttachToSerialPort(serial),
                            sim::AttachToLibrary(library, 1)};

  std::puts(
      "Drop the list down, pick one of these simulated cutters and click Connect:\n"
      "  Vendra II 52 Velq   over USB; has the KVS function\n"
      "  COM7                a Tazel on a serial port\n"
      "  ZQV USB1            an unlisted model, through the USB library\n"
      "Close the window to end.");
  // The next line waits without limit, and buffered text could stay unseen until it ends.
  std::fflush(stdout);
  return static_cast<int>(sim::TProcess(argv[1]).AwaitExitCode(INFINITE).value());
} catch (const std::exception& error) {
  std::fprintf(stderr, "%s\n", error.what());
  return 1;
}

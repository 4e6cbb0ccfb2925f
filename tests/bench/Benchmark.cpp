// Measures the real executable under Wine and prints each figure beside its target.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>

#include "tests/wine/Driver.h"

#include <psapi.h>
#include <tlhelp32.h>
#include <winternl.h>

namespace {

using TSamples = std::vector<double>;

// A value equal to the limit still counts as "ok". A miss is printed but does not change the exit
// code.
void Report(const std::string& figure, double value, double limit, const char* unit) {
  std::printf("%-52s %8.1f %-4s at most %7.1f  %s\n", figure.c_str(), value, unit, limit,
              value <= limit ? "ok" : "MISSED");
  std::fflush(stdout);
}

// Takes its own copy to sort. With 15 samples it picks the eighth, with 5 the third; there must be
// at least one.
double Median(TSamples samples) {
  std::ranges::sort(samples);
  return samples[samples.size() / 2];
}

double NowMs() {
  const auto now = std::chrono::steady_clock::now().time_since_epoch();
  return std::chrono::duration<double, std::milli>(now).count();
}

std::vector<DWORD> ThreadsOf(const sim::TProcess& process) {
  // The snapshot holds the threads of the whole system, so the loop below has to pick by owner.
  const auto snapshot = sim::Own(CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0), "listing threads");
  std::vector<DWORD> threads;
  THREADENTRY32 entry{.dwSize = sizeof entry};
  for (BOOL more = Thread32First(snapshot.get(), &entry); more;
       more = Thread32Next(snapshot.get(), &entry)) {
    if (entry.th32OwnerProcessID == process.Id()) threads.push_back(entry.th32ThreadID);
  }
  sim::Require(!threads.empty(), "finding the program's threads");
  return threads;
}

// Under Wine, GetProcessTimes and GetProcessHandleCount know nothing of another process.
double ProcessorMs(const sim::TProcess& process) {
  double total = 0;
  for (const DWORD id : ThreadsOf(process)) {
    const auto thread =
        sim::Own(OpenThread(THREAD_QUERY_INFORMATION, FALSE, id), "opening a thread");
    FILETIME unused, kernel, user;
    sim::Require(GetThreadTimes(thread.get(), &unused, &unused, &kernel, &user), "timing a thread");
    // FILETIME counts units of 100 ns, 10,000 to the millisecond. The low halves alone suffice up
    // to about 429 seconds per thread.
    total += (kernel.dwLowDateTime + user.dwLowDateTime) / 10'000.0;
  }
  sim::Require(total > 0, "reading the processor time");
  return total;
}

// Counts the entries in the system's handle table that belong to the process. The buffer of 4 MiB
// starts zeroed, so a query that fills nothing gives a count of 0, which Require rejects.
double HandleCount(const sim::TProcess& process) {
  std::vector<char> buffer(1 << 22);
  const auto* const table = reinterpret_cast<SYSTEM_HANDLE_INFORMATION*>(buffer.data());
  NtQuerySystemInformation(SystemHandleInformation, buffer.data(),
                           static_cast<ULONG>(buffer.size()), nullptr);
  const auto count = std::count_if(
      table->Handle, table->Handle + table->Count,
      [&](const auto& entry) { return static_cast<WORD>(entry.OwnerPid) == process.Id(); });
  sim::Require(count > 0, "counting handles");
  return static_cast<double>(count);
}

struct TLaunches {
  void Measure(const std::string& path, const std::string& caption) {
    // Taken before the process is created, so that loading the executable is part of the figure.
    const double start = NowMs();
    const sim::TProcess process(path);
    const HWND window = AwaitWindow(process, caption);
    // The program's frame is shown before its controls are made.
    if (caption == TDriver::Caption) TDriver::AwaitControls(window);
    AwaitPainted(window);
    // The time is stored before the pause below, which therefore does not count.
    CompleteMs.push_back(NowMs() - start);
    Sleep(300);  // for the memory to settle
    // Zeroed first, so a call that fails leaves 0 and is caught by the check.
    PROCESS_MEMORY_COUNTERS memory{};
    GetProcessMemoryInfo(process.Handle(), &memory, sizeof memory);
    sim::Require(memory.WorkingSetSize > 0, "reading the resident memory");
    MiB.push_back(memory.WorkingSetSize / 1048576.0);
  }

  TSamples CompleteMs, MiB;
};

// There are two empty windows to compare with, because merely loading the themed controls, which
// the program must, takes most of the allowance under Wine.
void MeasureStartUp() {
  TLaunches themed, bare, program;
  // The three programs take turns, so a slow spell of the computer falls on all of them and not on
  // one.
  for (int run = 0; run < 15; ++run) {
    themed.Measure(R"(build\win64\tests\ThemedEmptyWindow.exe)", "Empty");
    bare.Measure(R"(build\win64\tests\EmptyWindow.exe)", "Empty");
    program.Measure(ProgramPath, TDriver::Caption);
  }
  // Each empty window sets its own limit for the same program figures: a median of 100 ms there
  // allows 125 ms here.
  for (const auto& [name, empty] : {std::pair{"themed", &themed}, {"bare", &bare}}) {
    const std::string limit = std::string(" (1.25 x ") + name + " empty)";
    Report("start to complete window" + limit, Median(program.CompleteMs),
           1.25 * Median(empty->CompleteMs), "ms");
    Report("resident memory" + limit, Median(program.MiB), 1.25 * Median(empty->MiB), "MiB");
  }
}

// Times a read from the click until the new length is on the window. Each round gives the cutter
// another length, because waiting for a text that is already shown would end at once.
double MedianReadMs(const TDriver& program, sim::TCutter& cutter, const std::string& model) {
  TSamples samples;
  const HWND button = program.Find("Read Parameters");
  const HWND length = program.After("Paper Length (X)");
  for (long mm = 101; mm <= 105; ++mm) {
    // The cutter counts 40 units to the millimetre, so 101 mm is stored as 4040.
    cutter.SetMemory({.Model = model, .PaperLength = mm * 40});
    // The button is off for a while after an action; waiting here, before the clock starts, keeps
    // that time out of the sample.
    program.AwaitEnabled("Read Parameters");
    const double start = NowMs();
    program.Click(button);
    program.AwaitText(length, std::to_string(mm));
    samples.push_back(NowMs() - start);
  }
  program.AwaitEnabled("Read Parameters");
  return Median(samples);
}

// Takes all figures of one link from a single run of the program. The steps depend on their order:
// the reads come before the handle baseline, and closing comes last because it ends the program.
void MeasureLink(TLinkedCutter::TLink link) {
  const std::string name = TLinkedCutter::LinkNames[link] + std::string(": ");
  TLinkedCutter linked(link, {.Model = "Tazel"});
  const TDriver program;
  const sim::TProcess& process = program.Process;
  program.Connect(linked.Entry);

  // A model with the KVS function is sent a fifth query, with its pauses, before the readings show.
  const bool serial = link == TLinkedCutter::Serial;
  // With the tenth added below, the limits are 506 ms and 561 ms on the serial link, and 418 ms
  // and 451 ms on the other two.
  const int pauses = serial ? 460 : 380, fifthQuery = serial ? 50 : 30;
  Report(name + "Read Parameters", MedianReadMs(program, linked.Cutter, "Tazel"), 1.1 * pauses,
         "ms");
  Report(name + "Read Parameters, model with KVS",
         MedianReadMs(program, linked.Cutter, "Vendra 24 Velq"), 1.1 * (pauses + fifthQuery), "ms");
  linked.Cutter.SetMemory({.Model = "Tazel"});

  constexpr DWORD IdleMs = 5000;
  const double before = ProcessorMs(process);
  Sleep(IdleMs);
  // Processor time as a share of the elapsed time: 50 ms used in 5000 ms is exactly the permitted
  // 1 %.
  Report(name + "processor, connected and idle", (ProcessorMs(process) - before) * 100 / IdleMs, 1,
         "%");

  // The counts before the reconnects serve as the limits after them, so a single handle or thread
  // left behind is reported as missed.
  const double handles = HandleCount(process);
  const double threads = static_cast<double>(ThreadsOf(process).size());
  for (int reconnect = 0; reconnect < 50; ++reconnect) program.Connect(linked.Entry);
  Report(name + "handles after 50 reconnects", HandleCount(process), handles, "");
  Report(name + "threads after 50 reconnects", ThreadsOf(process).size(), threads, "");

  // Without an answer to this query the read stays under way, and the program is closed in the
  // middle of it.
  linked.Cutter.SetFault({.Silent = true}, "\033.R4:");
  program.Click("Read Parameters");
  const double start = NowMs();
  program.Close();
  Report(name + "closing while a reply is awaited", NowMs() - start, 1000, "ms");
}

}  // namespace

// An exception from any measurement ends the run with its text and exit code 1. The paths are
// relative, so the program must be started from the directory that contains "build".
int main() try {
  Report("build/win32/Kelvane.exe", std::filesystem::file_size("build/win32/Kelvane.exe") / 1024.0,
         1024, "KiB");
  MeasureStartUp();
  for (const auto link :
       {TLinkedCutter::Serial, TLinkedCutter::Library, TLinkedCutter::DevicePath}) {
    MeasureLink(link);
  }
  return 0;
} catch (const std::exception& error) {
  std::fprintf(stderr, "%s\n", error.what());
  return 1;
}

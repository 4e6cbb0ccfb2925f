/*
 * Serves a simulated cutter over a serial line or named pipes. A thread repeats a step that waits
 * briefly for bytes, hands them to the cutter and sends its replies back. Destroying the
 * attachment asks that thread to stop and joins it. This is why the thread is started last in its
 * constructor and is the last member of its class: it is gone before the handles it uses.
 */
#include "sim/wine/Attachments.h"

#include <array>
#include <cstdlib>
#include <deque>
#include <functional>
#include <thread>

#include "sim/wine/PrinterInterface.h"

namespace sim {
namespace {

// How long a serving thread waits before it looks whether it should stop.
constexpr DWORD IdleWait = 50;

void Relay(TCutter& cutter, std::string_view bytes, const auto& send) {
  for (const TReply& reply : cutter.Receive(bytes)) {
    // The delay holds up the serving thread, so later replies and reads wait as well.
    if (reply.Delay > 0) Sleep(reply.Delay);
    send(reply.Text + "\r\n");
  }
}

std::jthread Repeat(std::function<void()> step) {
  // The stop request is looked at only between steps, so a step must not block without end.
  return std::jthread([step](std::stop_token stop) {
    while (!stop.stop_requested()) step();
  });
}

class TSerialAttachment : public TAttachment {
 public:
  explicit TSerialAttachment(TCutter& cutter) : FCutter(cutter), FLine(OpenFarEnd()) {
    // With these values a read returns at once with whatever is there, or after IdleWait with
    // nothing.
    COMMTIMEOUTS returnOnFirstBytes{MAXDWORD, MAXDWORD, IdleWait};
    Require(SetCommTimeouts(FLine.get(), &returnOnFirstBytes), "setting up the cable");
    PurgeComm(FLine.get(), PURGE_RXCLEAR);
    FThread = Repeat([this] { Serve(); });
  }

 private:
  static TKernelObject OpenFarEnd() {
    const char* const path = std::getenv("KELVANE_CABLE");
    if (!path) throw std::runtime_error("KELVANE_CABLE is not set: start this through ./dev");
    return Own(
        CreateFileA(path, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr),
        "opening the cable");
  }

  void Serve() {
    char bytes[256];
    DWORD count = 0;
    if (!ReadFile(FLine.get(), bytes, sizeof bytes, &count, nullptr)) return Sleep(IdleWait);
    Relay(FCutter, {bytes, count}, [&](const std::string& reply) {
      WriteFile(FLine.get(), reply.data(), static_cast<DWORD>(reply.size()), &count, nullptr);
    });
  }

  TCutter& FCutter;
  TKernelObject FLine;
  std::jthread FThread;
};

// The cutter's end of one open of a pipe. It always has a connect or a read pending.
class TPipeEnd {
 public:
  explicit TPipeEnd(const std::string& name)
      : FPipe(Own(
            CreateNamedPipeA(PipePath(name).c_str(), PIPE_ACCESS_DUPLEX | FILE_FLAG_OVERLAPPED,
                             PIPE_TYPE_BYTE, PIPE_UNLIMITED_INSTANCES, 65536, 65536, 0, nullptr),
            "creating the pipe")) {
    Listen();
  }

  // Windows may write to FPending and FBuffer until the operation ends, so a cancelled one is
  // waited for before they go.
  ~TPipeEnd() {
    DWORD unused = 0;
    if (CancelIoEx(FPipe.get(), &FPending)) {
      GetOverlappedResult(FPipe.get(), &FPending, &unused, TRUE);
    }
  }

  HANDLE Ready() const { return FReady.get(); }
  bool HasReceived() const { return FHasReceived; }

  // Once Ready is signalled: the bytes that came, if it was bytes.
  std::string Take() {
    DWORD count = 0;
    // FStarted is false after an immediate connect, which left no operation to ask about.
    if (FStarted) GetOverlappedResult(FPipe.get(), &FPending, &count, TRUE);
    // Copied before the next read reuses the buffer; a finished connect counts as no bytes.
    const std::string bytes(FBuffer.data(), FReading ? count : 0);
    FHasReceived = FHasReceived || !bytes.empty();
    FReading = true;
    FStarted = ReadFile(FPipe.get(), FBuffer.data(), sizeof FBuffer, nullptr, &FPending) ||
               GetLastError() == ERROR_IO_PENDING;
    // The read could not start, as when the other side has closed, so this end is made free for a
    // new connection.
    if (!FStarted) {
      DisconnectNamedPipe(FPipe.get());
      Listen();
    }
    return bytes;
  }

  // Does nothing when no one is connected.
  void Send(const std::string& bytes) {
    // The write has its own event and record, since FPending is in use by the read or connect.
    const TKernelObject done = NewEvent();
    OVERLAPPED record{.hEvent = done.get()};
    DWORD unused = 0;
    if (!WriteFile(FPipe.get(), bytes.data(), static_cast<DWORD>(bytes.size()), nullptr, &record) &&
        GetLastError() == ERROR_IO_PENDING) {
      GetOverlappedResult(FPipe.get(), &record, &unused, TRUE);
    }
  }

 private:
  static TKernelObject NewEvent() {
    return Own(CreateEventA(nullptr, TRUE, FALSE, nullptr), "creating an event");
  }

  void Listen() {
    FReading = FHasReceived = false;
    FStarted = !ConnectNamedPipe(FPipe.get(), &FPending) && GetLastError() == ERROR_IO_PENDING;
    if (!FStarted) SetEvent(Ready());  // someone has connected already
  }

  TKernelObject FReady = NewEvent();
  TKernelObject FPipe;
  OVERLAPPED FPending{.hEvent = FReady.get()};
  std::array<char, 256> FBuffer;
  bool FStarted = false;
  bool FReading = false;
  bool FHasReceived = false;
};

class TPipeAttachment : public TAttachment {
 public:
  // A library device is read and written through one handle. A printer is opened once for each
  // direction, and its replies are there for whoever reads.
  enum class TReplyTo { Sender, Readers };

  TPipeAttachment(TCutter& cutter, const std::string& name, TReplyTo replyTo)
      : FCutter(cutter), FReplyTo(replyTo) {
    // FReady and FEnds share their indexes. A deque does not move its elements when it grows at
    // the end, which matters because Windows holds pointers into them.
    for (HANDLE& ready : FReady) ready = FEnds.emplace_back(name).Ready();
    FThread = Repeat([this] { Serve(); });
  }

 private:
  static constexpr DWORD MostOpens = 16;

  void Serve() {
    const DWORD ready = WaitForMultipleObjects(MostOpens, FReady.data(), FALSE, IdleWait);
    // A timeout or a failure gives a number above the last index.
    if (ready >= MostOpens) return;
    TPipeEnd& sender = FEnds[ready];
    Relay(FCutter, sender.Take(), [&](const std::string& reply) {
      for (TPipeEnd& end : FEnds) {
        // A printer's replies go to the ends that have sent nothing since they connected.
        if (FReplyTo == TReplyTo::Sender ? &end == &sender : !end.HasReceived()) end.Send(reply);
      }
    });
  }

  TCutter& FCutter;
  TReplyTo FReplyTo;
  std::deque<TPipeEnd> FEnds;
  std::array<HANDLE, MostOpens> FReady;
  std::jthread FThread;
};

class TPrinterAttachment : public TPipeAttachment {
 public:
  explicit TPrinterAttachment(TCutter& cutter)
      : TPipeAttachment(cutter, PipeName, TReplyTo::Readers) {}

 private:
  static constexpr const char* PipeName = "kelvane-printer";

  // Comes after the base: the pipes are served before the interface leads to them, and it is
  // withdrawn before they close.
  TPrinterInterface FInterface{PipeName};
};

}  // namespace

std::unique_ptr<TAttachment> AttachToSerialPort(TCutter& cutter) {
  return std::make_unique<TSerialAttachment>(cutter);
}

std::unique_ptr<TAttachment> AttachToLibrary(TCutter& cutter, int deviceNumber) {
  return std::make_unique<TPipeAttachment>(cutter, LibraryPipeName(deviceNumber),
                                           TPipeAttachment::TReplyTo::Sender);
}

std::unique_ptr<TAttachment> AttachAsPrinter(TCutter& cutter) {
  return std::make_unique<TPrinterAttachment>(cutter);
}

}  // namespace sim

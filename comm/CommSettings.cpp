// How the component's properties become the port's line settings and time-outs.

#include <algorithm>

#include "comm/Comm.h"

namespace {

// Each by the ordinal of its enumeration.
constexpr DWORD CommBaudRates[] = {110,   300,   600,   1200,  2400,   4800,   9600,  14400,
                                   19200, 38400, 56000, 57600, 115200, 128000, 256000};
// Like the other tables here, this must keep the order of its enumeration: da8, for instance, has
// ordinal 4 and so picks the 8 in CommByteSizes.
constexpr BYTE CommParityCodes[] = {NOPARITY, ODDPARITY, EVENPARITY, MARKPARITY, SPACEPARITY};
constexpr BYTE CommStopBitCodes[] = {ONESTOPBIT, ONE5STOPBITS, TWOSTOPBITS};
constexpr BYTE CommByteSizes[] = {4, 5, 6, 7, 8};

// In bytes. With the default read buffer of 4096, input flow control holds the sender once fewer
// than 1024 bytes are free, at about 3072 waiting, and lets it go on when fewer than 1024 wait.
constexpr WORD FlowLimit = 1024;

}  // namespace

// An index outside 1 to 5 changes no character but still applies the settings. If the driver
// refuses them, the exception reaches the caller and the new character stays stored.
void TCommEventChars::SetEventChar(int index, char value) {
  switch (index) {
    case 1: FChars.XOnChar = value; break;
    case 2: FChars.XOffChar = value; break;
    case 3: FChars.ErrorChar = value; break;
    case 4: FChars.EofChar = value; break;
    case 5: FChars.EvtChar = value; break;
  }
  if (FComm) FComm->UpdateDataControlBlock();
}

// A null source or one of another class is left to the base class. FComm is not copied, so each
// object stays with its own port.
void TCommEventChars::Assign(TPersistent* Source) {
  const auto* const other = dynamic_cast<const TCommEventChars*>(Source);
  if (!other) return TPersistent::Assign(Source);
  FChars = other->FChars;
}

void TThreadComm::UpdateDataControlBlock() {
  if (!Enabled()) return;
  SetupComm(FPortHandle, FProperties.ReadBufSize, FProperties.WriteBufSize);
  // Starts from the driver's present block, so that the fields not assigned below keep their
  // values.
  GetCommState(FPortHandle, &FDCB);

  FDCB.BaudRate = CommBaudRates[FProperties.BaudRate];
  FDCB.Parity = CommParityCodes[FProperties.Parity];
  FDCB.StopBits = CommStopBitCodes[FProperties.StopBits];
  FDCB.ByteSize = CommByteSizes[FProperties.DataBits];

  FDCB.XonChar = FEventChars.XOnChar();
  FDCB.XoffChar = FEventChars.XOffChar();
  FDCB.ErrorChar = FEventChars.ErrorChar();
  FDCB.EofChar = FEventChars.EofChar();
  FDCB.EvtChar = FEventChars.EvtChar();
  FDCB.XonLim = FDCB.XoffLim = FlowLimit;

  FDCB.fParity = FProperties.Options.Contains(coParityCheck);
  FDCB.fDsrSensitivity = FProperties.Options.Contains(coDsrSensitivity);
  FDCB.fTXContinueOnXoff = FProperties.Options.Contains(coIgnoreXOff);
  // The driver substitutes ErrorChar only while fParity is set too, so coErrorChar needs
  // coParityCheck to have an effect.
  FDCB.fErrorChar = FProperties.Options.Contains(coErrorChar);
  FDCB.fNull = FProperties.Options.Contains(coNullStrip);

  // fOutX and fInX stay as the driver has them, for fcSoftware too.
  FDCB.fOutxCtsFlow = FProperties.FlowControl == fcCTS;
  FDCB.fOutxDsrFlow = FProperties.FlowControl == fcDTR;
  // Under handshake the driver moves the line itself, and moving it through EscapeCommFunction is
  // then an error.
  FDCB.fDtrControl = FProperties.FlowControl == fcDTR ? DTR_CONTROL_HANDSHAKE : DTR_CONTROL_ENABLE;
  FDCB.fRtsControl = FProperties.FlowControl == fcCTS ? RTS_CONTROL_HANDSHAKE : RTS_CONTROL_ENABLE;

  if (!SetCommState(FPortHandle, &FDCB)) {
    RaiseCommError("Error updating DataControlBlock (Error: %d)", GetLastError());
  }
}

// Transfers hold the same lock, so a line change waits until a running read or write has returned.
void TThreadComm::UpdateDataControlBlockLock() {
  const std::scoped_lock lock(FCriticalSection);
  UpdateDataControlBlock();
}

void TThreadComm::UpdateCommTimeouts() {
  // The time allowed for a byte goes by the speed's ordinal, not by the speed; br110's is 0.
  const DWORD speedRank = std::max(FProperties.BaudRate, br300);
  // A read gets one second in all, however many bytes it asks for. A write gets 19200 / speedRank
  // milliseconds a byte: br9600 has ordinal 6, hence 3200 ms, or 32 s for ten bytes. Raising br110
  // to br300's rank of 1 avoids a division by zero.
  COMMTIMEOUTS timeouts{.ReadIntervalTimeout = MAXDWORD,
                        .ReadTotalTimeoutMultiplier = 0,
                        .ReadTotalTimeoutConstant = 1000,
                        .WriteTotalTimeoutMultiplier = 19200 / speedRank,
                        .WriteTotalTimeoutConstant = 0};
  if (!SetCommTimeouts(FPortHandle, &timeouts)) {
    RaiseCommError("Error updating CommTimeouts (Error: %d)", GetLastError());
  }
}

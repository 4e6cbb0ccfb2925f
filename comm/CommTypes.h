/*
 * Gives the component's settings and events their types and ties them to the Win32 values. The
 * enumerations count from 0, and their ordinals index parallel tables, here for the event masks
 * and in the settings code for the line, so an enumerator cannot be moved or inserted without its
 * table entry. EventMaskOf turns a set of event types into the mask that the event thread waits
 * on, and the callback types describe what handlers receive.
 */
#pragma once

#include <cstdint>
#include <functional>

#include "toolkit/Component.h"
#include "toolkit/Set.h"
#include "toolkit/WinApi.h"

// The ordinal also divides 19200 in the write time-out, so a speed inserted in the middle changes
// the time allowed for all later ones.
enum TBaudRate : std::int8_t {
  br110,
  br300,
  br600,
  br1200,
  br2400,
  br4800,
  br9600,
  br14400,
  br19200,
  br38400,
  br56000,
  br57600,
  br115200,
  br128000,
  br256000
};
enum TParity : std::int8_t { paNone, paOdd, paEven, paMark, paSpace };
enum TStopBits : std::int8_t { sb10, sb15, sb20 };
enum TDataBits : std::int8_t { da4, da5, da6, da7, da8 };
enum TFlowControl : std::int8_t { fcNone, fcCTS, fcDTR, fcSoftware, fcDefault };
enum TCommOption : std::int8_t {
  coParityCheck,
  coDsrSensitivity,
  coIgnoreXOff,
  coErrorChar,
  coNullStrip
};
enum TCommEventType : std::int8_t {
  evBreak,
  evCts,
  evDsr,
  evError,
  evRing,
  evRlsd,
  evRxChar,
  evRxFlag,
  evTxEmpty
};

using TCommOptions = TSet<TCommOption, std::uint8_t>;
using TCommEventTypes = TSet<TCommEventType, std::uint16_t>;

constexpr TCommEventTypes AllCommEvents{evBreak, evCts,    evDsr,    evError,  evRing,
                                        evRlsd,  evRxChar, evRxFlag, evTxEmpty};

// By TCommEventType.
constexpr DWORD CommEventMasks[] = {EV_BREAK, EV_CTS,    EV_DSR,    EV_ERR,    EV_RING,
                                    EV_RLSD,  EV_RXCHAR, EV_RXFLAG, EV_TXEMPTY};

// For evBreak and evRxChar this joins 0x40 and 0x01 to 0x41; an empty set gives 0. The loop relies
// on evBreak being the first type and evTxEmpty the last.
constexpr DWORD EventMaskOf(TCommEventTypes events) {
  DWORD mask = 0;
  for (int event = evBreak; event <= evTxEmpty; ++event) {
    if (events.Contains(static_cast<TCommEventType>(event))) mask |= CommEventMasks[event];
  }
  return mask;
}

// The abort flag ends pending transfers, and the clear flag discards what the driver has buffered.
constexpr DWORD PurgeInput = PURGE_RXABORT | PURGE_RXCLEAR;
constexpr DWORD PurgeOutput = PURGE_TXABORT | PURGE_TXCLEAR;

using TCommNotifyEvent = TNotifyEvent;
using TCommErrorEvent = std::function<void(TObject* Sender, int Errors)>;
using TCommRxCharEvent = std::function<void(TObject* Sender, DWORD Count)>;
using TCommStatEvent = std::function<void(TObject* Sender, DWORD Status, COMSTAT ComStat)>;
using TCommSignalEvent = std::function<void(TObject* Sender, DWORD EventMask)>;

#pragma once

#include <memory>

#include "toolkit/WinApi.h"

// Calls a Windows release function on the value that a std::unique_ptr lets go of.
template <auto Release>
struct TReleaser {
  void operator()(auto value) const { Release(value); }
};

template <class Handle, auto Release>
using TOwned = std::unique_ptr<std::remove_pointer_t<Handle>, TReleaser<Release>>;

// A kernel handle; null when there is none.
using THandle = TOwned<HANDLE, CloseHandle>;

inline THandle OwnFile(HANDLE file) {
  return THandle(file == INVALID_HANDLE_VALUE ? nullptr : file);
}

inline THandle NewManualResetEvent() {
  return THandle(CreateEventA(nullptr, TRUE, FALSE, nullptr));
}

inline THandle NewAutoResetEvent() { return THandle(CreateEventA(nullptr, FALSE, FALSE, nullptr)); }

// The one door to the Windows API. Off Windows, only the calls that the portable code makes are
// declared, and the tests supply them.
#pragma once

#ifdef _WIN32
#define NOMINMAX 1
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <setupapi.h>
#else
#include "toolkit/WinApiHost.h"
#endif

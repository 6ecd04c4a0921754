#pragma once

// The one way in to <windows.h>.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef _WIN32_WINNT
#define _WIN32_WINNT 0x0501
#endif
#include <windows.h>

#include <shellapi.h>
#include <winver.h>

// Our own services share these names; we call the A forms explicitly.
#undef GetTempPath
#undef CreateFile
#undef DeleteFile

// The Win32 subset this program is written against; include this, as on
// Windows, rather than the pieces.
#pragma once

#include "win32_types.h"
#include "win32_window.h"
#include "win32_gdi.h"
#include "win32_text.h"
#include "win32_timer.h"

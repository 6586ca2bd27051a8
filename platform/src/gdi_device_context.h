// Which HDC handles are live device contexts, so that a released or made-up
// one fails quietly instead of being read. One thread.
#pragma once

#include "device_context.h"

// The device context behind a handle, or NULL when it is not live.
HDC__* LiveDeviceContext(HDC dc);

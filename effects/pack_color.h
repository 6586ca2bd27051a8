// PackColor with the display depth passed in, so every format can be checked
// whatever the display in use.
#pragma once

#include <windows.h>

DWORD PackColorForBpp(BYTE r, BYTE g, BYTE b, BYTE bpp);

// Text conversion between code pages: UTF-8 to UTF-16 only, the one the
// program asks for. Any thread.
#pragma once

#include "win32_types.h"

#define CP_UTF8 65001
#define MB_ERR_INVALID_CHARS 0x00000008

extern "C" {

// Converts n bytes of UTF-8 text (n > 0; -1, "up to the NUL", is not
// offered) to UTF-16 into wide[0 .. wideSize). codePage must be CP_UTF8 and
// flags MB_ERR_INVALID_CHARS. Returns the code units written, or with
// wideSize 0 (wide may then be NULL) those it would write; 0 for text that is
// not valid UTF-8 (overlong forms, surrogates and values past U+10FFFF
// included), for a wide too small, for n of 0 or less (as on Windows) and for
// any other code page or flags. A byte-order mark is converted like any other
// character; a NUL too.
int WINAPI MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR text, int n, LPWSTR wide, int wideSize);

}  // extern "C"

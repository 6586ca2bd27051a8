// The registered window classes, looked up by CreateWindowExA.
#pragma once

#include "win32_window.h"

// The procedure registered under className (a name, compared without case as
// Windows does, or the atom RegisterClassExA returned); NULL when unknown.
WNDPROC ClassProcedure(LPCSTR className);

// The background brush registered with the class; NULL when there is none.
HBRUSH ClassBrush(LPCSTR className);

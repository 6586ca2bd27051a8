// The live back end every test executable starts on, as the program does.
// Private to the test library.
#pragma once

#include "sdl/sdl_backend.h"

// The back end chosen before main; tests that swap a part use it to swap back.
SdlBackend& TestSdlBackend();

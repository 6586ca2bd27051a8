#include "sdl_backend_for_tests.h"

SdlBackend& TestSdlBackend()
{
    static SdlBackend s_backend;
    return s_backend;
}

// Named on the link line of everything that links the test library, so that
// this file, and with it the choice below, is always part of it.
extern const bool SdlBackendForTests = [] {
    UseBackend(TestSdlBackend().Parts());
    return true;
}();

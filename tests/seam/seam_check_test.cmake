# The seam check on a small tree of its own: a program file that breaks the
# seam in each way is named with its line, and a file that keeps to the
# public headers passes. Run with CHECK (the check script) and WORK (a
# scratch folder).
file(REMOVE_RECURSE ${WORK})
file(WRITE ${WORK}/platform/include/windows.h "")
file(WRITE ${WORK}/platform/win32/host_sdl.h "")
file(WRITE ${WORK}/platform/testing/include/testing/gdi_counters.h "")
file(WRITE ${WORK}/platform/gdi/font.h "")
file(WRITE ${WORK}/text/font.h "")
file(WRITE ${WORK}/app/good.cpp "#include <windows.h>\n#include <cstdio>\n#include \"font.h\"\n// one frame\n")

execute_process(COMMAND ${CMAKE_COMMAND} -DROOT=${WORK} -DSTAMP=${WORK}/stamp -P ${CHECK}
  RESULT_VARIABLE result ERROR_VARIABLE out)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "a tree that keeps to the seam fails:\n${out}")
endif()

file(WRITE ${WORK}/effects/bad.cpp
  "#include <windows.h>\n#include <png.h>\n#include \"host_sdl.h\"\n#include <testing/gdi_counters.h>\n"
  "#include \"../platform/gdi/font.h\"\nstatic SDL_Window* window;\n#include <libopenmpt/libopenmpt.h>\n")
execute_process(COMMAND ${CMAKE_COMMAND} -DROOT=${WORK} -DSTAMP=${WORK}/stamp2 -P ${CHECK}
  RESULT_VARIABLE result ERROR_VARIABLE out)
if(result EQUAL 0 OR EXISTS ${WORK}/stamp2)
  message(FATAL_ERROR "a tree that breaks the seam passes")
endif()
foreach(expected
    "effects/bad.cpp:2: error: includes <png.h>"
    "effects/bad.cpp:3: error: includes host_sdl.h, a private header"
    "effects/bad.cpp:4: error: includes testing/gdi_counters.h, a test-only header"
    "effects/bad.cpp:5: error: includes ../platform/gdi/font.h, a private header"
    "effects/bad.cpp:6: error: names SDL_Window,"
    "effects/bad.cpp:7: error: includes <libopenmpt/libopenmpt.h>")
  string(FIND "${out}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "missing \"${expected}\" in:\n${out}")
  endif()
endforeach()
string(FIND "${out}" "bad.cpp:1:" at)
if(NOT at EQUAL -1)
  message(FATAL_ERROR "windows.h is public, yet:\n${out}")
endif()

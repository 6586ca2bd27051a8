# The seam check on a small tree of its own, from a table of cases: each is
# a line in a file of one of the program's folders, and either passes ("ok")
# or is refused with the given words. Run with CHECK (the check script) and
# WORK (a scratch folder).
#
# 1. A tree of only the allowed lines passes and records its stamp.
# 2. A tree of all the lines fails, and names every refused line (file, line
#    and reason) and no allowed one.
# 3. platform/include is read when the check runs: a header taken out of it
#    is refused, and passes again once it is back.
# 4. Every line of a file is read as one line.

# folder | the line | "ok", or what the check says after "error: "
set(cases
  # The program's own folders, along the dependency graph.
  "app     | #include \"demo.h\"                  | ok"
  "app     | #include \"fractal.h\"               | ok"
  "app     | #include \"textstyle.h\"             | ok"
  "app     | #include \"surfaces.h\"              | ok"
  "app     | #include \"../text/textstyle.h\"     | ok"
  "app     | #include \"font.h\"                  | ok"
  "effects | #include \"fractal.h\"               | ok"
  "effects | #include \"surfaces.h\"              | ok"
  "text    | #include \"textstyle.h\"             | ok"
  "text    | #include \"surfaces.h\"              | ok"
  "gfx     | #include \"surfaces.h\"              | ok"
  "text    | #include \"demo.h\"                  | includes \"demo.h\", a header of app/, against the dependency graph: text/ may include from text/ and gfx/"
  "text    | #include \"../app/demo.h\"           | includes \"../app/demo.h\", a header of app/, against the dependency graph"
  "effects | #include \"textstyle.h\"             | includes \"textstyle.h\", a header of text/, against the dependency graph: effects/ may include from effects/ and gfx/"
  "gfx     | #include \"fractal.h\"               | includes \"fractal.h\", a header of effects/, against the dependency graph: gfx/ may include from gfx/ only"
  "app     | #include \"nowhere.h\"               | includes \"nowhere.h\", a file found neither in app/, effects/, text/, gfx/ nor in platform/include"
  # platform/include, and nothing else of platform/.
  "app     | #include <windows.h>                 | ok"
  "effects | #include <ddraw.h>                   | ok"
  "gfx     | #include <rgb565.h>                  | ok"
  "text    | #include \"windows.h\"               | ok"
  "effects | #include \"win32/host.h\"            | includes \"win32/host.h\", a private header of platform/ (platform/win32/host.h)"
  "app     | #include \"host.h\"                  | includes \"host.h\", a private header of platform/ (platform/win32/host.h)"
  "effects | #include <host_sdl.h>                | includes <host_sdl.h>, a private header of platform/ (platform/sdl/host_sdl.h)"
  "effects | #include \"../platform/gdi/font.h\"  | includes \"../platform/gdi/font.h\", a private header of platform/ (platform/gdi/font.h)"
  "app     | #include <testing/gdi_counters.h>    | includes <testing/gdi_counters.h>, a test-only header"
  "gfx     | #include \"gdi_counters.h\"          | includes \"gdi_counters.h\", a test-only header"
  "gfx     | #include \"nowhere.h\"               | includes \"nowhere.h\", a file found neither in gfx/ nor in platform/include"
  # The C++17 standard library, the C++ way, in every folder.
  "app     | #include <cstdio>                    | ok"
  "app     | #include <vector>                    | ok"
  "effects | #include <cstdint>                   | ok"
  "effects | #include <thread>                    | ok"
  "text    | #include <string_view>               | ok"
  "text    | #include <cstring>                   | ok"
  "gfx     | #include <cstddef>                   | ok"
  "gfx     | #include <memory_resource>           | ok"
  "app     | #include <string.h>                  | includes <string.h>, the C form of a standard header: include <cstring>"
  "app     | #include \"vector\"                  | includes \"vector\", a standard header: write <vector>"
  "app     | #include <span>                      | includes <span>, which is neither a header of platform/include nor of the C++17 standard library"
  # The x86 and wasm SIMD intrinsic headers, in effects/ only.
  "effects | #include <emmintrin.h>               | ok"
  "effects | #include <immintrin.h>               | ok"
  "effects | #include <wasm_simd128.h>            | ok"
  "app     | #include <immintrin.h>               | includes <immintrin.h>, a compiler intrinsic header that only the vector kernels of effects/ may include"
  "gfx     | #include <emmintrin.h>               | includes <emmintrin.h>, a compiler intrinsic header that only the vector kernels of effects/ may include"
  "text    | #include <wasm_simd128.h>            | includes <wasm_simd128.h>, a compiler intrinsic header that only the vector kernels of effects/ may include"
  # The system's and the libraries' headers.
  "effects | #include <SDL2/SDL.h>                | includes <SDL2/SDL.h>, a header of a library that only platform/ may use"
  "effects | #include <SDL.h>                     | includes <SDL.h>, a header of a library that only platform/ may use"
  "text    | #include <freetype2/ft2build.h>      | includes <freetype2/ft2build.h>, a header of a library that only platform/ may use"
  "effects | #include <png.h>                     | includes <png.h>, a header of a library that only platform/ may use"
  "app     | #include <libopenmpt/libopenmpt.h>   | includes <libopenmpt/libopenmpt.h>, a header of a library that only platform/ may use"
  "app     | #include <unistd.h>                  | includes <unistd.h>, which is neither a header of platform/include nor of the C++17 standard library: only platform/ may use the system's and other libraries' headers"
  "gfx     | #include <sys/mman.h>                | includes <sys/mman.h>, which is neither a header of platform/include nor of the C++17 standard library"
  "app     | #include \"/usr/include/unistd.h\"   | includes \"/usr/include/unistd.h\", a file outside the program's folders and platform/include"
  # Includes the check cannot follow, and library names without an include.
  "gfx     | #include INTRO_HEADER                | includes INTRO_HEADER, a computed include that the check cannot follow"
  "effects | #include_next <vector>               | uses #include_next: the program includes with #include only"
  "effects | static SDL_Window* window            | names SDL_Window, a type or call of a library that only platform/ may use"
  "text    | FT_Face face                         | names FT_Face, a type or call of a library that only platform/ may use"
  "app     | // one frame                         | ok")

function(write_tree with_refused)
  file(REMOVE_RECURSE ${WORK})
  file(WRITE ${WORK}/platform/include/windows.h "")
  file(WRITE ${WORK}/platform/include/ddraw.h "")
  file(WRITE ${WORK}/platform/include/rgb565.h "")
  file(WRITE ${WORK}/platform/win32/host.h "")
  file(WRITE ${WORK}/platform/sdl/host_sdl.h "")
  file(WRITE ${WORK}/platform/gdi/font.h "")
  file(WRITE ${WORK}/platform/testing/include/testing/gdi_counters.h "")
  file(WRITE ${WORK}/app/demo.h "")
  file(WRITE ${WORK}/effects/fractal.h "")
  file(WRITE ${WORK}/text/textstyle.h "")
  file(WRITE ${WORK}/text/font.h "")
  file(WRITE ${WORK}/gfx/surfaces.h "")
  if(EXISTS /usr/include/unistd.h)
    set(have_unistd TRUE)
  endif()
  set(expected "")
  foreach(folder app effects text gfx)
    set(text "")
    set(number 0)
    foreach(c IN LISTS cases)
      if(NOT c MATCHES "^([a-z]+) *\\| (.*[^ ]) *\\| (.*)$")
        message(FATAL_ERROR "a case the table cannot read: ${c}")
      endif()
      set(f ${CMAKE_MATCH_1})
      set(line "${CMAKE_MATCH_2}")
      set(says "${CMAKE_MATCH_3}")
      if(NOT f STREQUAL folder OR (NOT with_refused AND NOT says STREQUAL "ok"))
        continue()
      endif()
      if(line MATCHES "/usr/include/unistd.h" AND NOT have_unistd)
        continue()
      endif()
      math(EXPR number "${number} + 1")
      string(APPEND text "${line}\n")
      if(NOT says STREQUAL "ok")
        list(APPEND expected "${folder}/cases.cpp:${number}: error: ${says}")
      endif()
    endforeach()
    file(WRITE ${WORK}/${folder}/cases.cpp "${text}")
  endforeach()
  set(expected "${expected}" PARENT_SCOPE)
endfunction()

function(run_check stamp)
  execute_process(COMMAND ${CMAKE_COMMAND} -DROOT=${WORK} -DSTAMP=${WORK}/${stamp} -P ${CHECK}
    RESULT_VARIABLE result OUTPUT_VARIABLE stdout ERROR_VARIABLE out)
  set(result ${result} PARENT_SCOPE)
  set(out "${stdout}${out}" PARENT_SCOPE)
endfunction()

# 1. Only the allowed lines.
write_tree(FALSE)
run_check(stamp)
if(NOT result EQUAL 0 OR NOT EXISTS ${WORK}/stamp)
  message(FATAL_ERROR "a tree that keeps to the seam fails:\n${out}")
endif()

# 2. All the lines: every refused one named, no allowed one.
write_tree(TRUE)
run_check(stamp)
if(result EQUAL 0 OR EXISTS ${WORK}/stamp)
  message(FATAL_ERROR "a tree that breaks the seam passes:\n${out}")
endif()
set(missing "")
foreach(e IN LISTS expected)
  string(FIND "${out}" "${e}" at)
  if(at EQUAL -1)
    string(APPEND missing "  ${e}\n")
  endif()
endforeach()
if(missing)
  message(FATAL_ERROR "missing from the check's output:\n${missing}in:\n${out}")
endif()
string(REGEX MATCHALL "[^\n]*: error: [^\n]*" reported "${out}")
list(LENGTH reported reported_count)
list(LENGTH expected expected_count)
if(NOT reported_count EQUAL expected_count)
  message(FATAL_ERROR "${expected_count} refused lines, yet ${reported_count} errors "
    "(an allowed line refused?):\n${out}")
endif()

# 3. platform/include as it is when the check runs.
write_tree(FALSE)
file(REMOVE ${WORK}/platform/include/rgb565.h)
run_check(stamp)
string(REGEX MATCHALL "[^\n]*: error: [^\n]*" reported "${out}")
list(LENGTH reported reported_count)
if(result EQUAL 0 OR NOT reported_count EQUAL 1 OR NOT out MATCHES "gfx/cases.cpp:[0-9]+: error: includes <rgb565.h>, which is neither")
  message(FATAL_ERROR "a header gone from platform/include is still allowed:\n${out}")
endif()
file(WRITE ${WORK}/platform/include/rgb565.h "")
run_check(stamp)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "a header new in platform/include is refused:\n${out}")
endif()

# 4. Lines are lines: an unmatched [ (a comment's half-open range), a ; and
#    a \ at a line's end hide no line from the check and shift no number.
write_tree(FALSE)
file(WRITE ${WORK}/text/lines.cpp
  "// a value in [0, 1)\n\nint a; int b;\n#define TWO \\\n  2\n#include <unistd.h>\n// ]\n#include <png.h>\n")
run_check(stamp)
string(REGEX MATCHALL "[^\n]*: error: [^\n]*" reported "${out}")
list(LENGTH reported reported_count)
if(NOT reported_count EQUAL 2 OR NOT out MATCHES "text/lines.cpp:6: error: includes <unistd.h>"
   OR NOT out MATCHES "text/lines.cpp:8: error: includes <png.h>")
  message(FATAL_ERROR "lines hidden or miscounted:\n${out}")
endif()

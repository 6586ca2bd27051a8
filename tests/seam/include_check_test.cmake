# The include check on a small tree of its own, from a table of cases: each
# is a line in a file of one of the program's or the platform's folders, and
# either passes ("ok") or is refused with the given words. Run with CHECK
# (the check script) and WORK (a scratch folder).
#
# 1. A tree of only the allowed lines passes and records its stamp.
# 2. A tree of all the lines fails, and names every refused line (file, line
#    and reason) and no allowed one.
# 3. platform/include is read when the check runs: a header taken out of it
#    is refused, and passes again once it is back.
# 4. Every line of a file is read as one line.
# 5. A folder of platform/ that the table has no row for is refused.

# The headers of the tree the lines include.
set(headers
  app/demo.h app/release_files.h effects/fractal.h text/textstyle.h text/font.h text/pages.h
  gfx/surfaces.h gfx/vorgfx.h
  platform/include/windows.h platform/include/ddraw.h platform/include/rgb565.h
  platform/include/win32_types.h
  platform/win32/host.h platform/sdl/host_sdl.h platform/sdl/sdl_backend.h platform/gdi/font.h
  platform/windowed/frame_pacer.h platform/windowed/windowed_backend.h
  platform/gdi/codepage.h platform/gdi/bitmap.h platform/recording/recorder.h
  platform/capture/capture_backend.h platform/capture/capture_sound.h platform/capture/capture_host.h
  platform/vorgfx/video_output.h platform/vorgfx/surface_store.h platform/backend/backend.h
  platform/music/sound_device.h platform/pack/payload.h platform/pack/base64.h
  platform/release/release_names.h
  platform/testing/include/testing/gdi_counters.h platform/testing/include/testing/scripted_run.h)

# folder | the line | "ok", or what the check says after "error: "
set(cases
  # The program's own folders, along the dependency graph.
  "app              | #include \"demo.h\"                  | ok"
  "app              | #include \"fractal.h\"               | ok"
  "app              | #include \"textstyle.h\"             | ok"
  "app              | #include \"surfaces.h\"              | ok"
  "app              | #include \"../text/textstyle.h\"     | ok"
  "app              | #include \"font.h\"                  | ok"
  "effects          | #include \"fractal.h\"               | ok"
  "effects          | #include \"surfaces.h\"              | ok"
  "text             | #include \"textstyle.h\"             | ok"
  "text             | #include \"surfaces.h\"              | ok"
  "gfx              | #include \"surfaces.h\"              | ok"
  "text             | #include \"demo.h\"                  | includes \"demo.h\", a header of app/, against the dependency graph: text/ may include from text/ and gfx/"
  "text             | #include \"../app/demo.h\"           | includes \"../app/demo.h\", a header of app/, against the dependency graph"
  "effects          | #include \"textstyle.h\"             | includes \"textstyle.h\", a header of text/, against the dependency graph: effects/ may include from effects/ and gfx/"
  "gfx              | #include \"fractal.h\"               | includes \"fractal.h\", a header of effects/, against the dependency graph: gfx/ may include from gfx/ only"
  "app              | #include \"nowhere.h\"               | includes \"nowhere.h\", a file found neither in app/, effects/, text/, gfx/ nor in platform/include"
  # platform/include, and nothing else of platform/.
  "app              | #include <windows.h>                 | ok"
  "effects          | #include <ddraw.h>                   | ok"
  "gfx              | #include <rgb565.h>                  | ok"
  "text             | #include \"windows.h\"               | ok"
  "effects          | #include \"win32/host.h\"            | includes \"win32/host.h\", a private header of platform/ (platform/win32/host.h)"
  "app              | #include \"host.h\"                  | includes \"host.h\", a private header of platform/ (platform/win32/host.h)"
  "effects          | #include <host_sdl.h>                | includes <host_sdl.h>, a private header of platform/ (platform/sdl/host_sdl.h)"
  "effects          | #include \"../platform/gdi/font.h\"  | includes \"../platform/gdi/font.h\", a private header of platform/ (platform/gdi/font.h)"
  "app              | #include <testing/gdi_counters.h>    | includes <testing/gdi_counters.h>, a header of the test library"
  "gfx              | #include \"gdi_counters.h\"          | includes \"gdi_counters.h\", a header of the test library"
  "gfx              | #include \"nowhere.h\"               | includes \"nowhere.h\", a file found neither in gfx/ nor in platform/include"
  # The C++17 standard library, the C++ way, in every folder of the program.
  "app              | #include <cstdio>                    | ok"
  "app              | #include <vector>                    | ok"
  "effects          | #include <cstdint>                   | ok"
  "effects          | #include <thread>                    | ok"
  "text             | #include <string_view>               | ok"
  "text             | #include <cstring>                   | ok"
  "gfx              | #include <cstddef>                   | ok"
  "gfx              | #include <memory_resource>           | ok"
  "app              | #include <string.h>                  | includes <string.h>, the C form of a standard header: include <cstring>"
  "app              | #include \"vector\"                  | includes \"vector\", a standard header: write <vector>"
  "app              | #include <span>                      | includes <span>, which is neither a header of platform/include nor of the C++17 standard library"
  # The x86 and wasm SIMD intrinsic headers, in effects/ only.
  "effects          | #include <emmintrin.h>               | ok"
  "effects          | #include <immintrin.h>               | ok"
  "effects          | #include <wasm_simd128.h>            | ok"
  "app              | #include <immintrin.h>               | includes <immintrin.h>, a compiler intrinsic header that only the vector kernels of effects/ may include"
  "gfx              | #include <emmintrin.h>               | includes <emmintrin.h>, a compiler intrinsic header that only the vector kernels of effects/ may include"
  "text             | #include <wasm_simd128.h>            | includes <wasm_simd128.h>, a compiler intrinsic header that only the vector kernels of effects/ may include"
  # The system's and the libraries' headers.
  "effects          | #include <SDL2/SDL.h>                | includes <SDL2/SDL.h>, a header of a library that only platform/ may use"
  "effects          | #include <SDL.h>                     | includes <SDL.h>, a header of a library that only platform/ may use"
  "text             | #include <freetype2/ft2build.h>      | includes <freetype2/ft2build.h>, a header of a library that only platform/ may use"
  "effects          | #include <png.h>                     | includes <png.h>, a header of a library that only platform/ may use"
  "app              | #include <libopenmpt/libopenmpt.h>   | includes <libopenmpt/libopenmpt.h>, a header of a library that only platform/ may use"
  "app              | #include <hb.h>                      | includes <hb.h>, a header of a library that only platform/ may use"
  "app              | #include <unistd.h>                  | includes <unistd.h>, which is neither a header of platform/include nor of the C++17 standard library: only platform/ may use the system's and other libraries' headers"
  "gfx              | #include <sys/mman.h>                | includes <sys/mman.h>, which is neither a header of platform/include nor of the C++17 standard library"
  "app              | #include \"/usr/include/unistd.h\"   | includes \"/usr/include/unistd.h\", a file outside the program's folders and platform/include"
  # Includes the check cannot follow, and library names without an include.
  "gfx              | #include INTRO_HEADER                | includes INTRO_HEADER, a computed include that the check cannot follow"
  "effects          | #include_next <vector>               | uses #include_next: the program includes with #include only"
  "effects          | static SDL_Window* window            | names SDL_Window, a type or call of a library that only platform/ may use"
  "text             | FT_Face face                         | names FT_Face, a type or call of a library that only platform/ may use"
  "app              | // one frame                         | ok"
  # platform/include is the program's view, held to the program's rules.
  "platform/include | #include \"win32_types.h\"           | ok"
  "platform/include | #include <cstdint>                   | ok"
  "platform/include | #include \"../win32/host.h\"         | includes \"../win32/host.h\", a header of win32/, a layer it does not stand on: include/ stands on no other folder"
  "platform/include | #include <unistd.h>                  | includes <unistd.h>, which is neither a header of platform/include nor of the C++17 standard library"
  # Down the platform's layers, and within a folder.
  "platform/linux   | #include \"sdl/sdl_backend.h\"       | ok"
  "platform/linux   | #include \"recording/recorder.h\"    | ok"
  "platform/recording | #include \"capture/capture_backend.h\" | ok"
  "platform/sdl     | #include \"win32/host.h\"            | ok"
  "platform/sdl     | #include \"host_sdl.h\"              | ok"
  "platform/sdl     | #include \"windowed/frame_pacer.h\"  | ok"
  "platform/linux   | #include \"windowed/windowed_backend.h\" | ok"
  "platform/windowed | #include \"backend/backend.h\"      | ok"
  "platform/pack    | #include \"base64.h\"                | ok"
  "platform/capture | #include \"vorgfx/video_output.h\"   | ok"
  "platform/web     | #include \"capture/capture_backend.h\" | ok"
  "platform/web     | #include \"release/release_names.h\" | ok"
  "platform/backend | #include \"music/sound_device.h\"    | ok"
  "platform/win32   | #include \"gdi/codepage.h\"          | ok"
  "platform/win32   | #include \"../gdi/codepage.h\"       | ok"
  "platform/vorgfx  | #include \"gdi/bitmap.h\"            | ok"
  "platform/windows | #include \"pack/payload.h\"          | ok"
  "platform/win32   | #include <windows.h>                 | ok"
  "platform/gdi     | #include <rgb565.h>                  | ok"
  # Up the layers, and across.
  "platform/win32   | #include \"sdl/host_sdl.h\"          | includes \"sdl/host_sdl.h\", a header of sdl/, a layer it does not stand on: win32/ stands on gdi/"
  "platform/win32   | #include \"../sdl/host_sdl.h\"       | includes \"../sdl/host_sdl.h\", a header of sdl/, a layer it does not stand on: win32/ stands on gdi/"
  "platform/win32   | #include <sdl/host_sdl.h>            | includes <sdl/host_sdl.h>, a header of sdl/, a layer it does not stand on: win32/ stands on gdi/"
  "platform/win32   | #include \"backend/backend.h\"       | includes \"backend/backend.h\", a header of backend/, a layer it does not stand on"
  "platform/music   | #include \"capture/capture_sound.h\" | includes \"capture/capture_sound.h\", a header of capture/, a layer it does not stand on: music/ stands on no other folder"
  "platform/sdl     | #include \"capture/capture_host.h\"  | includes \"capture/capture_host.h\", a header of capture/, a layer it does not stand on: sdl/ stands on windowed/, backend/, win32/, vorgfx/, music/, gdi/"
  "platform/gdi     | #include \"vorgfx/surface_store.h\"  | includes \"vorgfx/surface_store.h\", a header of vorgfx/, a layer it does not stand on"
  "platform/windowed | #include \"sdl/host_sdl.h\"        | includes \"sdl/host_sdl.h\", a header of sdl/, a layer it does not stand on: windowed/ stands on backend/"
  "platform/pack    | #include \"gdi/font.h\"              | includes \"gdi/font.h\", a header of gdi/, a layer it does not stand on: pack/ stands on no other folder"
  "platform/capture | #include \"testing/scripted_run.h\"  | includes \"testing/scripted_run.h\", a header of the test library"
  "platform/capture | #include \"recording/recorder.h\"    | includes \"recording/recorder.h\", a header of recording/, a layer it does not stand on: capture/ stands on backend/, win32/, vorgfx/, music/, gdi/"
  # A bare "x.h" is found in the file's own folder or on its folder's path,
  # never in a layer's folder, nor, for most folders, in the program's.
  "platform/sdl     | #include \"host.h\"                  | includes \"host.h\", a file found neither in platform/sdl/, platform/ nor in platform/include"
  "platform/sdl     | #include \"win32/nowhere.h\"         | includes \"win32/nowhere.h\", a file found neither in platform/sdl/, platform/ nor in platform/include"
  # The program, seen only from the folders that stand above it, and the
  # graphics class's declaration from the folders that implement it.
  "platform/linux   | #include \"demo.h\"                  | ok"
  "platform/linux   | #include \"release_files.h\"         | ok"
  "platform/release | #include \"demo.h\"                  | ok"
  "platform/release | #include \"pages.h\"                 | ok"
  "platform/release | #include \"surfaces.h\"              | ok"
  "platform/vorgfx  | #include \"vorgfx.h\"                | ok"
  "platform/windows | #include \"vorgfx.h\"                | ok"
  "platform/pack    | #include \"demo.h\"                  | includes \"demo.h\", a header of the program (app/demo.h) that only linux/, release/ may see"
  "platform/web     | #include \"demo.h\"                  | includes \"demo.h\", a header of the program (app/demo.h) that only linux/, release/ may see"
  "platform/win32   | #include \"demo.h\"                  | includes \"demo.h\", a header of the program (app/demo.h) that only linux/, release/ may see"
  "platform/pack    | #include <surfaces.h>                | includes <surfaces.h>, a header of the program (gfx/surfaces.h) that only linux/, release/ may see"
  "platform/vorgfx  | #include \"surfaces.h\"              | includes \"surfaces.h\", a header of the program (gfx/surfaces.h) that only linux/, release/ may see"
  "platform/gdi     | #include \"vorgfx.h\"                | includes \"vorgfx.h\", a header of the program (gfx/vorgfx.h) that only linux/, release/, windows/, vorgfx/ may see"
  # Each library in the folders that stand on it only.
  "platform/sdl     | #include <SDL.h>                     | ok"
  "platform/sdl     | #include <X11/Xlib.h>                | ok"
  "platform/gdi     | #include <ft2build.h>                | ok"
  "platform/gdi     | #include FT_FREETYPE_H               | ok"
  "platform/linux   | #include <fontconfig/fontconfig.h>   | ok"
  "platform/music   | #include <libopenmpt/libopenmpt.h>   | ok"
  "platform/recording | #include <libavcodec/avcodec.h>    | ok"
  "platform/web     | #include <emscripten.h>              | ok"
  "platform/release | #include <nlohmann/json.hpp>         | ok"
  "platform/web     | #include <nlohmann/json.hpp>         | ok"
  "platform/release | #include <hb.h>                      | ok"
  "platform/release | #include <hb-subset.h>               | ok"
  "platform/files   | #include <sys/inotify.h>             | ok"
  "platform/win32   | #include <SDL.h>                     | includes <SDL.h>, a library that only sdl/ may see"
  "platform/win32   | #include \"SDL.h\"                   | includes \"SDL.h\", a library that only sdl/ may see"
  "platform/win32   | #include <X11/Xlib.h>                | includes <X11/Xlib.h>, a library that only sdl/ may see"
  "platform/vorgfx  | #include <SDL2/SDL.h>                | includes <SDL2/SDL.h>, a library that only sdl/ may see"
  "platform/backend | #include <emscripten.h>              | includes <emscripten.h>, a library that only web/ may see"
  "platform/music   | #include <png.h>                     | includes <png.h>, a library that only recording/, vorgfx/ may see"
  "platform/capture | #include <libavcodec/avcodec.h>      | includes <libavcodec/avcodec.h>, a library that only recording/ may see"
  "platform/sdl     | #include <libopenmpt/libopenmpt.h>   | includes <libopenmpt/libopenmpt.h>, a library that only music/ may see"
  "platform/gdi     | #include <fontconfig/fontconfig.h>   | includes <fontconfig/fontconfig.h>, a library that only linux/ may see"
  "platform/gdi     | #include <nlohmann/json.hpp>         | includes <nlohmann/json.hpp>, a library that only release/, web/ may see"
  "platform/linux   | #include <nlohmann/json.hpp>         | includes <nlohmann/json.hpp>, a library that only release/, web/ may see"
  "platform/sdl     | #include <hb-subset.h>               | includes <hb-subset.h>, a library that only release/ may see"
  "platform/web     | #include <hb.h>                      | includes <hb.h>, a library that only release/ may see"
  "platform/win32   | #include FT_FREETYPE_H               | includes FT_FREETYPE_H, a library that only gdi/ may see"
  "platform/sdl     | #include SDL_HEADER                  | includes SDL_HEADER, a computed include that the check cannot follow"
  "platform/sdl     | #include_next <SDL.h>                | uses #include_next: the platform includes with #include only"
  # The test library may include anything.
  "platform/testing | #include \"demo.h\"                  | ok"
  "platform/testing | #include \"../sdl/host_sdl.h\"       | ok"
  "platform/testing | #include <SDL.h>                     | ok")

function(write_tree with_refused)
  file(REMOVE_RECURSE ${WORK})
  foreach(h ${headers})
    file(WRITE ${WORK}/${h} "")
  endforeach()
  if(EXISTS /usr/include/unistd.h)
    set(have_unistd TRUE)
  endif()
  set(folders "")
  foreach(c IN LISTS cases)
    string(REGEX MATCH "^[a-z0-9/]+" f "${c}")
    list(APPEND folders ${f})
  endforeach()
  list(REMOVE_DUPLICATES folders)
  set(expected "")
  foreach(folder ${folders})
    set(text "")
    set(number 0)
    foreach(c IN LISTS cases)
      if(NOT c MATCHES "^([a-z0-9/]+) *\\| (.*[^ ]) *\\| (.*)$")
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

function(run_check)
  file(REMOVE ${WORK}/stamp)
  execute_process(COMMAND ${CMAKE_COMMAND} -DROOT=${WORK} -DSTAMP=${WORK}/stamp -P ${CHECK}
    RESULT_VARIABLE result OUTPUT_VARIABLE stdout ERROR_VARIABLE out)
  string(REGEX MATCHALL "[^\n]*: error: [^\n]*" reported "${stdout}${out}")
  list(LENGTH reported reported_count)
  set(result ${result} PARENT_SCOPE)
  set(out "${stdout}${out}" PARENT_SCOPE)
  set(reported_count ${reported_count} PARENT_SCOPE)
endfunction()

# 1. Only the allowed lines.
write_tree(FALSE)
run_check()
if(NOT result EQUAL 0 OR NOT EXISTS ${WORK}/stamp)
  message(FATAL_ERROR "a tree that keeps to the table fails:\n${out}")
endif()

# 2. All the lines: every refused one named, no allowed one.
write_tree(TRUE)
run_check()
if(result EQUAL 0 OR EXISTS ${WORK}/stamp)
  message(FATAL_ERROR "a tree that breaks the table passes:\n${out}")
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
list(LENGTH expected expected_count)
if(NOT reported_count EQUAL expected_count)
  message(FATAL_ERROR "${expected_count} refused lines, yet ${reported_count} errors "
    "(an allowed line refused?):\n${out}")
endif()

# 3. platform/include as it is when the check runs.
write_tree(FALSE)
file(REMOVE ${WORK}/platform/include/rgb565.h)
run_check()
if(result EQUAL 0 OR NOT reported_count EQUAL 1 OR NOT out MATCHES "gfx/cases.cpp:[0-9]+: error: includes <rgb565.h>, which is neither")
  message(FATAL_ERROR "a header gone from platform/include is still allowed:\n${out}")
endif()
file(WRITE ${WORK}/platform/include/rgb565.h "")
run_check()
if(NOT result EQUAL 0)
  message(FATAL_ERROR "a header new in platform/include is refused:\n${out}")
endif()

# 4. Lines are lines: an unmatched [ (a comment's half-open range), a ; and
#    a \ at a line's end hide no line from the check and shift no number.
write_tree(FALSE)
file(WRITE ${WORK}/text/lines.cpp
  "// a value in [0, 1)\n\nint a; int b;\n#define TWO \\\n  2\n#include <unistd.h>\n// ]\n#include <png.h>\n")
run_check()
if(NOT reported_count EQUAL 2 OR NOT out MATCHES "text/lines.cpp:6: error: includes <unistd.h>"
   OR NOT out MATCHES "text/lines.cpp:8: error: includes <png.h>")
  message(FATAL_ERROR "lines hidden or miscounted:\n${out}")
endif()

# 5. A folder the table does not name: refused once, whatever its files hold.
write_tree(FALSE)
file(WRITE ${WORK}/platform/kms/kms_backend.cpp "#include <cstdio>\n")
file(WRITE ${WORK}/platform/kms/kms_backend.h "")
run_check()
if(result EQUAL 0 OR NOT reported_count EQUAL 1
   OR NOT out MATCHES "platform/kms/: error: a folder with no row in the table")
  message(FATAL_ERROR "a folder with no row passes:\n${out}")
endif()

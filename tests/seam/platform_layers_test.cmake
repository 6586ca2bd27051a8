# The platform's layer check on a small tree of its own, from a table of
# cases: each is a line in a file of one of platform/'s folders, and either
# passes ("ok") or is refused with the given words. Run with CHECK (the check
# script) and WORK (a scratch folder).
#
# 1. A tree of only the allowed lines passes and records its stamp.
# 2. A tree of all the lines fails, and names every refused line (file, line
#    and reason) and no allowed one.

# folder | the line | "ok", or what the check says after "error: "
set(cases
  # Down the layers, and within a folder.
  "entry   | #include \"sdl/sdl_backend.h\"        | ok"
  "entry   | #include \"capture/recorder.h\"       | ok"
  "sdl     | #include \"win32/host.h\"             | ok"
  "sdl     | #include \"host_sdl.h\"               | ok"
  "capture | #include \"vorgfx/video_output.h\"    | ok"
  "web     | #include \"capture/capture_backend.h\" | ok"
  "backend | #include \"music/sound_device.h\"     | ok"
  "win32   | #include \"gdi/codepage.h\"           | ok"
  "vorgfx  | #include \"gdi/bitmap.h\"             | ok"
  "windows | #include \"pack/payload.h\"           | ok"
  "win32   | #include <windows.h>                  | ok"
  "win32   | #include \"demo.h\"                   | ok"
  # Up the layers, and across.
  "win32   | #include \"sdl/host_sdl.h\"           | includes \"sdl/host_sdl.h\", a header of sdl/, a layer it does not stand on: win32/ stands on gdi/"
  "win32   | #include \"backend/backend.h\"        | includes \"backend/backend.h\", a header of backend/, a layer it does not stand on"
  "music   | #include \"capture/capture_sound.h\"  | includes \"capture/capture_sound.h\", a header of capture/, a layer it does not stand on: music/ stands on startup/"
  "sdl     | #include \"capture/capture_host.h\"   | includes \"capture/capture_host.h\", a header of capture/, a layer it does not stand on"
  "gdi     | #include \"vorgfx/surface_store.h\"   | includes \"vorgfx/surface_store.h\", a header of vorgfx/, a layer it does not stand on"
  "pack    | #include \"gdi/font.h\"               | includes \"gdi/font.h\", a header of gdi/, a layer it does not stand on: pack/ stands on no other folder"
  "capture | #include \"testing/scripted_run.h\"   | includes \"testing/scripted_run.h\", a header of the test library"
  # Each library in the folders that stand on it only.
  "sdl     | #include <SDL.h>                      | ok"
  "sdl     | #include <X11/Xlib.h>                 | ok"
  "gdi     | #include <ft2build.h>                 | ok"
  "music   | #include <libopenmpt/libopenmpt.h>    | ok"
  "capture | #include <libavcodec/avcodec.h>       | ok"
  "web     | #include <emscripten.h>               | ok"
  "release | #include <nlohmann/json.hpp>           | ok"
  "win32   | #include <SDL.h>                      | includes <SDL.h>, a library that only sdl/ may see"
  "win32   | #include <X11/Xlib.h>                 | includes <X11/Xlib.h>, a library that only sdl/ may see"
  "vorgfx  | #include <SDL2/SDL.h>                 | includes <SDL2/SDL.h>, a library that only sdl/ may see"
  "backend | #include <emscripten.h>               | includes <emscripten.h>, a library that only web/ may see"
  "music   | #include <png.h>                      | includes <png.h>, a library that only vorgfx/, capture/ may see"
  "sdl     | #include <libopenmpt/libopenmpt.h>    | includes <libopenmpt/libopenmpt.h>, a library that only music/ may see"
  "gdi     | #include <nlohmann/json.hpp>           | includes <nlohmann/json.hpp>, a library that only release/ may see")

function(write_tree with_refused)
  file(REMOVE_RECURSE ${WORK})
  set(expected "")
  foreach(folder entry release sdl capture web windows backend win32 vorgfx music gdi pack)
    set(text "")
    set(number 0)
    foreach(c IN LISTS cases)
      if(NOT c MATCHES "^([a-z0-9]+) *\\| (.*[^ ]) *\\| (.*)$")
        message(FATAL_ERROR "a case the table cannot read: ${c}")
      endif()
      set(f ${CMAKE_MATCH_1})
      set(line "${CMAKE_MATCH_2}")
      set(says "${CMAKE_MATCH_3}")
      if(NOT f STREQUAL folder OR (NOT with_refused AND NOT says STREQUAL "ok"))
        continue()
      endif()
      math(EXPR number "${number} + 1")
      string(APPEND text "${line}\n")
      if(NOT says STREQUAL "ok")
        list(APPEND expected "platform/${folder}/cases.cpp:${number}: error: ${says}")
      endif()
    endforeach()
    file(WRITE ${WORK}/platform/${folder}/cases.cpp "${text}")
  endforeach()
  set(expected "${expected}" PARENT_SCOPE)
endfunction()

function(run_check)
  execute_process(COMMAND ${CMAKE_COMMAND} -DROOT=${WORK} -DSTAMP=${WORK}/stamp -P ${CHECK}
    RESULT_VARIABLE result OUTPUT_VARIABLE stdout ERROR_VARIABLE out)
  set(result ${result} PARENT_SCOPE)
  set(out "${stdout}${out}" PARENT_SCOPE)
endfunction()

# 1. Only the allowed lines.
write_tree(FALSE)
run_check()
if(NOT result EQUAL 0 OR NOT EXISTS ${WORK}/stamp)
  message(FATAL_ERROR "a tree that keeps to the layers fails:\n${out}")
endif()

# 2. All the lines: every refused one named, no allowed one.
write_tree(TRUE)
run_check()
if(result EQUAL 0 OR EXISTS ${WORK}/stamp)
  message(FATAL_ERROR "a tree that crosses the layers passes:\n${out}")
endif()
string(REGEX MATCHALL "platform/[a-z0-9]+/cases\\.cpp:[0-9]+: error: [^\n]*" reported "${out}")
list(LENGTH expected wanted)
list(LENGTH reported got)
foreach(e IN LISTS expected)
  string(FIND "${out}" "${e}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the check does not say\n  ${e}\nIt said:\n${out}")
  endif()
endforeach()
if(NOT got EQUAL wanted)
  message(FATAL_ERROR "the check names ${got} lines, not the ${wanted} refused ones:\n${out}")
endif()

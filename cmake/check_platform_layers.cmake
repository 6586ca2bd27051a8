# Run by the platform_layers_check build step (cmake/seam.cmake) with ROOT,
# the source tree, and STAMP, the file that records a clean check.
#
# The platform's folders are layers: a file may include the headers of its
# own folder, of platform/include and of the folders its layer stands on
# below, and the headers of the libraries its folder alone stands on. Calls
# go down and events come up, so nothing below ever names anything above:
#
#   entry                       the process entry
#   release                     the release's check and packing, over the program
#   sdl  capture  web  windows  the back ends
#   backend                     the Backend value, handed to the layers below
#   win32  vorgfx  music        what the program calls, over the back ends' parts
#   gdi                         text into bitmaps
#   startup  pack  files        plain helpers
#
# platform/testing, the test library, may reach anything; nothing else may
# include it. Every breach is listed with its file and line.
cmake_minimum_required(VERSION 3.18)

set(layers entry release sdl capture web windows backend win32 vorgfx music gdi startup pack files)
set(below_entry release sdl capture backend win32 vorgfx music gdi startup pack files)
set(below_release vorgfx music gdi pack files)
set(below_sdl backend win32 vorgfx music gdi)
set(below_capture backend win32 vorgfx music gdi files)
set(below_web release capture backend win32 vorgfx music gdi pack files)
set(below_windows vorgfx music pack)
set(below_backend win32 vorgfx music)
set(below_win32 gdi)
set(below_vorgfx gdi)
set(below_music startup)
set(below_gdi startup)
set(below_startup "")
set(below_pack "")
set(below_files "")

# The libraries behind the seam, and the folders that may see each: a
# pattern on the included path, then the folders.
set(libraries
  "^SDL2?(/|_[a-z_]*\\.h$|\\.h$)|sdl"
  "^X11/|sdl"
  "^alsa/|sdl"
  "^emscripten(\\.h$|/)|web"
  "^lib(av[a-z]*|sw[a-z]*)/|capture"
  "^png\\.h$|vorgfx capture"
  "^(ft2build\\.h|freetype2?/)|gdi"
  "^fontconfig/|gdi"
  "^zlib\\.h$|pack"
  "^hb(-[a-z-]+)?\\.h$|release"
  "^iconv\\.h$|gdi"
  "^libopenmpt/|music"
  "^nlohmann/|release")

function(judge folder included quoted out)
  set(why "")
  if(quoted AND included MATCHES "^([a-z0-9_]+)/")
    set(other ${CMAKE_MATCH_1})
    if(other STREQUAL "testing")
      set(why "includes \"${included}\", a header of the test library")
    elseif(other IN_LIST layers AND NOT other STREQUAL folder AND NOT other IN_LIST below_${folder})
      list(JOIN below_${folder} "/, " may)
      if(may)
        set(may "${may}/")
      else()
        set(may "no other folder")
      endif()
      set(why "includes \"${included}\", a header of ${other}/, a layer it does not stand on: ${folder}/ stands on ${may}")
    endif()
  elseif(NOT quoted)
    foreach(library ${libraries})
      string(REPLACE "|" ";" parts "${library}")
      list(POP_BACK parts owners)
      list(JOIN parts "|" pattern)
      string(REPLACE " " ";" owners "${owners}")
      if(included MATCHES "${pattern}" AND NOT folder IN_LIST owners)
        list(JOIN owners "/, " who)
        set(why "includes <${included}>, a library that only ${who}/ may see")
        break()
      endif()
    endforeach()
  endif()
  set(${out} "${why}" PARENT_SCOPE)
endfunction()

set(failures "")
foreach(folder ${layers})
  file(GLOB_RECURSE files ${ROOT}/platform/${folder}/*.h ${ROOT}/platform/${folder}/*.cpp)
  list(SORT files)
  foreach(f ${files})
    file(RELATIVE_PATH shown ${ROOT} ${f})
    file(STRINGS ${f} lines)
    set(number 0)
    foreach(line IN LISTS lines)
      math(EXPR number "${number} + 1")
      if(NOT line MATCHES "^[ \t]*#[ \t]*include[ \t]*([<\"])([^>\"]+)[>\"]")
        continue()
      endif()
      set(quoted FALSE)
      if(CMAKE_MATCH_1 STREQUAL "\"")
        set(quoted TRUE)
      endif()
      judge(${folder} "${CMAKE_MATCH_2}" ${quoted} why)
      if(why)
        list(APPEND failures "${shown}:${number}: error: ${why}")
      endif()
    endforeach()
  endforeach()
endforeach()

if(failures)
  list(JOIN failures "\n" text)
  message(NOTICE "${text}")
  message(FATAL_ERROR "platform layer check failed")
endif()
file(TOUCH ${STAMP})

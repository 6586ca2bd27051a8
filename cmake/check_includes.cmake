# Run by the include_check build step (cmake/seam.cmake) with ROOT, the source
# tree, and STAMP, the file that records a clean check.
#
# Every folder of the program and of platform/ has a row in the table below.
# A file may include the headers of its own folder and of platform/include,
# and what its row allows: the folders it stands on, for a platform folder
# what of the program it sees, the system's headers and the libraries. An
# include is followed as the compiler follows it ("x.h" in the including
# file's folder first, then on its folder's include path) and judged by the
# file it reaches. A program file also names no library's type or call.
# Every breach is listed with its file and line.
cmake_minimum_required(VERSION 3.18)

# What the checked files are: the same list as cmake/seam.cmake.
set(source_extensions h hh hpp hxx inl ipp c cc cpp cxx)

# The C++17 standard library ([headers], tables 16 and 17 of ISO/IEC
# 14882:2017), the deprecated ones included.
set(standard_headers
  algorithm any array atomic bitset charconv chrono codecvt complex condition_variable deque
  exception execution filesystem forward_list fstream functional future initializer_list iomanip
  ios iosfwd iostream istream iterator limits list locale map memory memory_resource mutex new
  numeric optional ostream queue random ratio regex scoped_allocator set shared_mutex sstream stack
  stdexcept streambuf string string_view strstream system_error thread tuple type_traits typeindex
  typeinfo unordered_map unordered_set utility valarray variant vector
  cassert ccomplex cctype cerrno cfenv cfloat cinttypes ciso646 climits clocale cmath csetjmp
  csignal cstdalign cstdarg cstdbool cstddef cstdint cstdio cstdlib cstring ctgmath ctime cuchar
  cwchar cwctype)
# The intrinsic headers meant to be included directly: x86's MMX, SSE, SSE2,
# SSE3, SSSE3, SSE4.1, SSE4.2, SSE4a, AES/PCLMUL, AVX and later, all of them;
# and WebAssembly's SIMD.
set(intrinsic_headers
  mmintrin.h xmmintrin.h emmintrin.h pmmintrin.h tmmintrin.h smmintrin.h nmmintrin.h ammintrin.h
  wmmintrin.h immintrin.h x86intrin.h wasm_simd128.h)

# ---- The libraries behind the seam.
# library(NAME HEADERS pattern [NAMES pattern])
#   HEADERS  what an include of it names, or the macro a computed include of
#            it names
#   NAMES    its types and calls, which no line of the program may name
set(libraries "")
function(library name)
  cmake_parse_arguments(PARSE_ARGV 1 lib "" "HEADERS;NAMES" "")
  if(lib_UNPARSED_ARGUMENTS OR NOT lib_HEADERS)
    message(FATAL_ERROR "library ${name}: HEADERS pattern [NAMES pattern]")
  endif()
  set(libraries ${libraries} ${name} PARENT_SCOPE)
  set(library_headers_${name} "${lib_HEADERS}" PARENT_SCOPE)
  set(library_names_${name} "${lib_NAMES}" PARENT_SCOPE)
endfunction()

library(SDL           HEADERS "^SDL2?(/|_[a-z_]*\\.h$|\\.h$|$)" NAMES "SDL_[A-Za-z][A-Za-z0-9_]*")
library(Xlib          HEADERS "^X11/")
library(ALSA          HEADERS "^alsa/")
library(emscripten    HEADERS "^emscripten(\\.h$|/)")
library(libav         HEADERS "^lib(av[a-z]*|sw[a-z]*)/" NAMES "AV[A-Z][a-z][A-Za-z0-9_]*")
library(libpng        HEADERS "^png(conf)?\\.h$" NAMES "png_[a-z][A-Za-z0-9_]*")
library(FreeType      HEADERS "^(ft2build\\.h$|freetype2?(/|\\.h$)|FT_[A-Z0-9_]+_H$)" NAMES "FT_[A-Z][a-z][A-Za-z0-9_]*")
library(fontconfig    HEADERS "^fontconfig(/|\\.h$)" NAMES "Fc[A-Z][a-z]+[A-Z(][A-Za-z0-9_]*")
library(zlib          HEADERS "^zlib\\.h$")
library(HarfBuzz      HEADERS "^hb(-[a-z-]+)?\\.h$")
library(iconv         HEADERS "^iconv\\.h$" NAMES "iconv_t")
library(libopenmpt    HEADERS "^libopenmpt(/|\\.h$)" NAMES "openmpt_[a-z][A-Za-z0-9_]*")
library(nlohmann_json HEADERS "^nlohmann/")

# ---- The folders.
# folder(PATH [STANDS_ON folder...] [PROGRAM folder-or-file...] SYSTEM what...
#        [LIBRARIES name...])
#   PATH       the folder, from the tree's root; a folder inside it is part of it
#   STANDS_ON  the folders beside it (of the same parent) that it may include
#   PROGRAM    for a folder of platform/, what of the program it may include
#   SYSTEM     c++17: the C++17 standard library, named the C++ way, and no
#              library's type or call on any line; intrinsics: the SIMD
#              intrinsic headers; any: whatever the system has
#   LIBRARIES  the libraries above that it may include
# folder(PATH TEST_LIBRARY): the test library, which may include anything and
# which nothing checked here may include.
set(folders "")
function(folder path)
  cmake_parse_arguments(PARSE_ARGV 1 row "TEST_LIBRARY" "" "STANDS_ON;PROGRAM;SYSTEM;LIBRARIES")
  if(row_UNPARSED_ARGUMENTS OR (NOT row_TEST_LIBRARY AND NOT row_SYSTEM))
    message(FATAL_ERROR "folder ${path}: [STANDS_ON ...] [PROGRAM ...] SYSTEM ... [LIBRARIES ...]")
  endif()
  set(folders ${folders} ${path} PARENT_SCOPE)
  if(row_TEST_LIBRARY)
    set(test_library ${path} PARENT_SCOPE)
  endif()
  get_filename_component(parent ${path} DIRECTORY)
  set(beside "")
  foreach(f ${row_STANDS_ON})
    if(parent)
      list(APPEND beside ${parent}/${f})
    else()
      list(APPEND beside ${f})
    endif()
  endforeach()
  set(stands_on_${path} ${beside} PARENT_SCOPE)
  set(program_${path} ${row_PROGRAM} PARENT_SCOPE)
  set(system_${path} ${row_SYSTEM} PARENT_SCOPE)
  set(libraries_${path} ${row_LIBRARIES} PARENT_SCOPE)
endfunction()

# The program: app -> effects, text -> gfx.
folder(app              STANDS_ON effects text gfx          SYSTEM c++17)
folder(effects          STANDS_ON gfx                       SYSTEM c++17 intrinsics)
folder(text             STANDS_ON gfx                       SYSTEM c++17)
folder(gfx                                                  SYSTEM c++17)
# platform/include is the program's view of the platform, held to the
# program's rules.
folder(platform/include                                     SYSTEM c++17)
# The platform's layers: calls go down and events come up, so nothing below
# names anything above.
#   linux                       the Linux process entry
#   release                     the release's check and packing, over the program
#   recording                   a capture written to files
#   sdl  capture  web  windows  the back ends
#   watch                       the program run again as its files change
#   windowed  backend           what windowed back ends share; the Backend
#                               value, handed to the layers below
#   win32  vorgfx  music        what the program calls, over the back ends' parts
#   gdi                         text into bitmaps
#   pack  files                 plain helpers
folder(platform/linux   STANDS_ON release recording sdl capture watch windowed backend win32 vorgfx music gdi
                                  pack files
                        PROGRAM app effects text gfx        SYSTEM any  LIBRARIES fontconfig)
folder(platform/release STANDS_ON vorgfx music gdi pack files
                        PROGRAM app effects text gfx        SYSTEM any  LIBRARIES HarfBuzz nlohmann_json)
folder(platform/recording STANDS_ON capture backend win32 vorgfx music gdi files
                                                            SYSTEM any  LIBRARIES libav libpng)
folder(platform/sdl     STANDS_ON windowed backend win32 vorgfx music gdi
                                                            SYSTEM any  LIBRARIES SDL Xlib ALSA)
folder(platform/capture STANDS_ON backend win32 vorgfx music gdi
                                                            SYSTEM any)
folder(platform/web     STANDS_ON release capture watch backend win32 vorgfx music gdi pack files
                                                            SYSTEM any  LIBRARIES emscripten nlohmann_json)
# The graphics class the program is declared against (gfx/vorgfx.h) is
# implemented by vorgfx/ and exported by the Windows program file.
folder(platform/windows STANDS_ON vorgfx music pack
                        PROGRAM gfx/vorgfx.h                SYSTEM any)
folder(platform/watch   STANDS_ON win32 music files         SYSTEM any)
folder(platform/windowed STANDS_ON backend                   SYSTEM any)
folder(platform/backend STANDS_ON win32 vorgfx music         SYSTEM any)
folder(platform/win32   STANDS_ON gdi                       SYSTEM any)
folder(platform/vorgfx  STANDS_ON gdi
                        PROGRAM gfx/vorgfx.h                SYSTEM any  LIBRARIES libpng)
folder(platform/music                                       SYSTEM any  LIBRARIES libopenmpt)
folder(platform/gdi                                         SYSTEM any  LIBRARIES FreeType iconv)
folder(platform/pack                                        SYSTEM any  LIBRARIES zlib)
folder(platform/files                                       SYSTEM any)
folder(platform/testing TEST_LIBRARY)

foreach(f ${folders})
  foreach(other ${stands_on_${f}})
    if(NOT other IN_LIST folders)
      message(FATAL_ERROR "folder ${f} stands on ${other}, which has no row")
    endif()
  endforeach()
  foreach(name ${libraries_${f}})
    if(NOT name IN_LIST libraries)
      message(FATAL_ERROR "folder ${f} sees the library ${name}, which has no row")
    endif()
  endforeach()
endforeach()

# ---- The judging.

# The folder of the table that holds a file of the tree ("" for none): the
# longest row that is a prefix of its path.
function(owner_of where out)
  set(best "")
  foreach(f ${folders})
    string(LENGTH "${f}" length)
    string(LENGTH "${best}" best_length)
    if(length GREATER best_length AND (where STREQUAL f OR where MATCHES "^${f}/"))
      set(best ${f})
    endif()
  endforeach()
  set(${out} "${best}" PARENT_SCOPE)
endfunction()

function(is_platform folder out)
  if(folder MATCHES "^platform/")
    set(${out} TRUE PARENT_SCOPE)
  else()
    set(${out} FALSE PARENT_SCOPE)
  endif()
endfunction()

# How a folder is named in a message: a platform folder by its name in
# platform/, as the layers are drawn.
function(display folder out)
  string(REGEX REPLACE "^platform/(.)" "\\1" name "${folder}")
  set(${out} "${name}/" PARENT_SCOPE)
endfunction()

function(displays folders out)
  set(names "")
  foreach(f ${folders})
    display(${f} name)
    list(APPEND names ${name})
  endforeach()
  set(${out} "${names}" PARENT_SCOPE)
endfunction()

# "a/ only", "a/ and b/", "a/, b/ and c/".
function(and_text folders out)
  displays("${folders}" names)
  list(LENGTH names n)
  if(n EQUAL 1)
    set(${out} "${names} only" PARENT_SCOPE)
  else()
    list(POP_BACK names last)
    list(JOIN names ", " text)
    set(${out} "${text} and ${last}" PARENT_SCOPE)
  endif()
endfunction()

# The folders whose rows say yes, as "a/, b/", or "no folder".
function(who_text folders out)
  displays("${folders}" names)
  list(JOIN names ", " text)
  if(NOT text)
    set(text "no folder")
  endif()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# The folders that see a library, as "a/, b/".
function(library_text library out)
  set(seers "")
  foreach(f ${folders})
    if(library IN_LIST libraries_${f})
      list(APPEND seers ${f})
    endif()
  endforeach()
  who_text("${seers}" text)
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# Where the compiler looks for an include of a file of folder, after the
# including file's own folder for "x.h": a folder of the program has its own
# folder and those it stands on each as an include directory; a folder of
# platform/ names the others from platform/ ("win32/host.h"), and has the
# folders of the program it sees; every folder has platform/include.
function(include_path folder out)
  is_platform(${folder} platform)
  set(path "")
  if(platform)
    list(APPEND path platform)
    foreach(p ${program_${folder}})
      if(IS_DIRECTORY ${ROOT}/${p})
        list(APPEND path ${p})
      else()
        get_filename_component(d ${p} DIRECTORY)
        list(APPEND path ${d})
      endif()
    endforeach()
  else()
    list(APPEND path ${folder} ${stands_on_${folder}})
  endif()
  list(REMOVE_DUPLICATES path)
  set(${out} ${path} PARENT_SCOPE)
endfunction()

function(resolve included quoted file_dir folder out)
  set(bases "")
  if(quoted)
    list(APPEND bases ${file_dir})
  endif()
  include_path(${folder} path)
  foreach(p ${path} platform/include)
    list(APPEND bases ${ROOT}/${p})
  endforeach()
  foreach(base ${bases})
    get_filename_component(candidate "${included}" ABSOLUTE BASE_DIR "${base}")
    if(EXISTS "${candidate}" AND NOT IS_DIRECTORY "${candidate}")
      set(${out} "${candidate}" PARENT_SCOPE)
      return()
    endif()
  endforeach()
  set(${out} "" PARENT_SCOPE)
endfunction()

# Whether the folders and files of a PROGRAM list hold where.
function(program_sees entries where out)
  foreach(p ${entries})
    if(where STREQUAL p OR where MATCHES "^${p}/")
      set(${out} TRUE PARENT_SCOPE)
      return()
    endif()
  endforeach()
  set(${out} FALSE PARENT_SCOPE)
endfunction()

# Why a file of the tree that an include reaches may not be included from
# folder ("" when it may).
function(judge_location path shown folder out)
  file(RELATIVE_PATH where ${ROOT} "${path}")
  owner_of("${where}" owner)
  is_platform(${folder} platform)
  set(why "")
  if(owner STREQUAL folder OR owner STREQUAL "platform/include")
  elseif(owner AND owner STREQUAL test_library)
    set(why "includes ${shown}, a header of the test library")
  elseif(NOT platform)
    if(owner AND NOT owner MATCHES "^platform/")
      if(NOT owner IN_LIST stands_on_${folder})
        display(${owner} name)
        display(${folder} own)
        and_text("${folder};${stands_on_${folder}}" may)
        set(why "includes ${shown}, a header of ${name}, against the dependency graph: ${own} may include from ${may}")
      endif()
    elseif(where MATCHES "^platform/")
      set(why "includes ${shown}, a private header of platform/ (${where}): only platform/include is public")
    else()
      set(why "includes ${shown}, a file outside the program's folders and platform/include")
    endif()
  elseif(owner MATCHES "^platform/")
    if(NOT owner IN_LIST stands_on_${folder})
      display(${owner} name)
      display(${folder} own)
      displays("${stands_on_${folder}}" may)
      list(JOIN may ", " may)
      if(NOT may)
        set(may "no other folder")
      endif()
      set(why "includes ${shown}, a header of ${name}, a layer it does not stand on: ${own} stands on ${may}")
    endif()
  elseif(owner)
    program_sees("${program_${folder}}" "${where}" sees)
    if(NOT sees)
      set(seers "")
      foreach(f ${folders})
        program_sees("${program_${f}}" "${where}" f_sees)
        if(f_sees)
          list(APPEND seers ${f})
        endif()
      endforeach()
      who_text("${seers}" who)
      set(why "includes ${shown}, a header of the program (${where}) that only ${who} may see")
    endif()
  elseif(where MATCHES "^platform/")
    set(why "includes ${shown}, a file of a folder that has no row in the table (${where})")
  else()
    set(why "includes ${shown}, a file outside the folders of the table")
  endif()
  set(${out} "${why}" PARENT_SCOPE)
endfunction()

# Why an include that the folder's include path does not hold is refused, by
# what it names ("" when it is a header the system may give the folder).
function(judge_elsewhere included quoted folder out)
  if(quoted)
    set(shown "\"${included}\"")
  else()
    set(shown "<${included}>")
  endif()
  list(FIND system_${folder} c++17 program_rules)

  if(included MATCHES "(^|/)testing/")
    set(${out} "includes ${shown}, a header of the test library" PARENT_SCOPE)
    return()
  endif()
  # A file of the tree that some other include path holds.
  foreach(f platform ${folders})
    if(EXISTS "${ROOT}/${f}/${included}" AND NOT IS_DIRECTORY "${ROOT}/${f}/${included}")
      judge_location("${ROOT}/${f}/${included}" "${shown}" ${folder} why)
      if(why)
        set(${out} "${why}" PARENT_SCOPE)
        return()
      endif()
    endif()
  endforeach()
  # A private header of platform/ named by the tail of its path, so that
  # "host.h" and "win32/host.h" both name platform/win32/host.h. A <x.h>
  # that a platform folder's path does not hold is the system's.
  if(quoted OR program_rules GREATER -1)
    set(tail "/${included}")
    string(LENGTH "${tail}" tail_length)
    foreach(p ${platform_files})
      set(path "/${p}")
      string(LENGTH "${path}" path_length)
      if(path_length LESS tail_length)
        continue()
      endif()
      math(EXPR start "${path_length} - ${tail_length}")
      string(SUBSTRING "${path}" ${start} -1 path_tail)
      if(path_tail STREQUAL tail)
        judge_location("${ROOT}/${p}" "${shown}" ${folder} why)
        if(why)
          set(${out} "${why}" PARENT_SCOPE)
          return()
        endif()
      endif()
    endforeach()
  endif()

  set(library "")
  foreach(name ${libraries})
    if(included MATCHES "${library_headers_${name}}")
      set(library ${name})
      break()
    endif()
  endforeach()
  set(searched "")
  if(quoted)
    list(APPEND searched ${folder})
  endif()
  include_path(${folder} path)
  list(APPEND searched ${path})
  list(REMOVE_DUPLICATES searched)
  list(TRANSFORM searched APPEND "/")
  list(JOIN searched ", " searched)
  set(not_found "includes ${shown}, a file found neither in ${searched} nor in platform/include")

  set(why "")
  if(program_rules GREATER -1)
    string(REGEX REPLACE "^([a-z]+)\\.h$" "c\\1" cpp_form "${included}")
    if(included IN_LIST standard_headers)
      if(quoted)
        set(why "includes ${shown}, a standard header: write <${included}>")
      endif()
    elseif(included IN_LIST intrinsic_headers)
      if(quoted)
        set(why "includes ${shown}, a compiler intrinsic header: write <${included}>")
      elseif(NOT "intrinsics" IN_LIST system_${folder})
        set(kernels "")
        foreach(f ${folders})
          if("intrinsics" IN_LIST system_${f})
            list(APPEND kernels ${f})
          endif()
        endforeach()
        who_text("${kernels}" who)
        set(why "includes ${shown}, a compiler intrinsic header that only the vector kernels of ${who} may include")
      endif()
    elseif(cpp_form IN_LIST standard_headers)
      set(why "includes ${shown}, the C form of a standard header: include <${cpp_form}>")
    elseif(library)
      set(why "includes ${shown}, a header of a library that only platform/ may use")
    elseif(quoted)
      set(why "${not_found}")
    else()
      set(why "includes ${shown}, which is neither a header of platform/include nor of the C++17 standard library: only platform/ may use the system's and other libraries' headers")
    endif()
  elseif(library)
    if(NOT library IN_LIST libraries_${folder})
      library_text(${library} who)
      set(why "includes ${shown}, a library that only ${who} may see")
    endif()
  elseif(quoted)
    set(why "${not_found}")
  endif()
  set(${out} "${why}" PARENT_SCOPE)
endfunction()

function(judge included quoted file_dir folder out)
  if(quoted)
    set(shown "\"${included}\"")
  else()
    set(shown "<${included}>")
  endif()
  resolve("${included}" "${quoted}" "${file_dir}" ${folder} found)
  if(found)
    judge_location("${found}" "${shown}" ${folder} why)
  else()
    judge_elsewhere("${included}" "${quoted}" ${folder} why)
  endif()
  set(${out} "${why}" PARENT_SCOPE)
endfunction()

# A computed include names a macro: one of a library's, seen by a platform
# folder that stands on the library, is judged as that library; the check
# cannot follow any other.
function(judge_computed macro folder out)
  set(why "includes ${macro}, a computed include that the check cannot follow: name the header in <> or \"\"")
  if(NOT "c++17" IN_LIST system_${folder})
    foreach(name ${libraries})
      if(macro MATCHES "${library_headers_${name}}")
        if(name IN_LIST libraries_${folder})
          set(why "")
        else()
          library_text(${name} who)
          set(why "includes ${macro}, a library that only ${who} may see")
        endif()
        break()
      endif()
    endforeach()
  endif()
  set(${out} "${why}" PARENT_SCOPE)
endfunction()

# Every library's types and calls, leftmost first.
set(library_names "")
foreach(name ${libraries})
  if(library_names_${name})
    list(APPEND library_names "${library_names_${name}}")
  endif()
endforeach()
list(JOIN library_names "|" library_names)

# ---- The files.

set(globs "")
foreach(f ${folders})
  if(NOT f MATCHES "^platform/")
    foreach(ext ${source_extensions})
      list(APPEND globs ${ROOT}/${f}/*.${ext})
    endforeach()
  endif()
endforeach()
foreach(ext ${source_extensions})
  list(APPEND globs ${ROOT}/platform/*.${ext})
endforeach()
file(GLOB_RECURSE files ${globs})
list(SORT files)
file(GLOB_RECURSE platform_files RELATIVE ${ROOT} ${ROOT}/platform/*)
list(FILTER platform_files EXCLUDE REGEX "^platform/include/")

string(ASCII 1 backslash_mark)
string(ASCII 2 semicolon_mark)
string(ASCII 3 open_mark)
string(ASCII 4 close_mark)
set(failures "")
set(unnamed "")
foreach(f ${files})
  file(RELATIVE_PATH shown ${ROOT} ${f})
  owner_of("${shown}" folder)
  if(NOT folder)
    string(REGEX MATCH "^platform/([^/]+/)?" unnamed_folder "${shown}")
    if(NOT unnamed_folder IN_LIST unnamed)
      list(APPEND unnamed ${unnamed_folder})
      string(APPEND failures "${unnamed_folder}: error: a folder with no row in the table of cmake/check_includes.cmake\n")
    endif()
    continue()
  endif()
  if(folder STREQUAL test_library)
    continue()
  endif()
  is_platform(${folder} platform)
  if(platform)
    set(kind platform)
  else()
    set(kind program)
  endif()
  get_filename_component(file_dir ${f} DIRECTORY)
  # One list element a line. A CMake list would take a ; in a line for a
  # split, a \ at a line's end for an escaped separator and an unmatched [
  # (a comment's "[0, 1)") for the start of one element that runs on to the
  # next ], hiding the lines between: those three are set aside first.
  file(READ ${f} content)
  string(REPLACE "\\" "${backslash_mark}" content "${content}")
  string(REPLACE ";" "${semicolon_mark}" content "${content}")
  string(REPLACE "[" "${open_mark}" content "${content}")
  string(REPLACE "]" "${close_mark}" content "${content}")
  string(REPLACE "\r" "" content "${content}")
  string(REPLACE "\n" ";" lines "${content}")
  set(number 0)
  foreach(line IN LISTS lines)
    math(EXPR number "${number} + 1")
    string(REPLACE "${backslash_mark}" "\\" line "${line}")
    string(REPLACE "${semicolon_mark}" ";" line "${line}")
    string(REPLACE "${open_mark}" "[" line "${line}")
    string(REPLACE "${close_mark}" "]" line "${line}")
    set(why "")
    if(line MATCHES "^[ \t]*#[ \t]*(include_next|include|import)([^A-Za-z0-9_].*|)$")
      set(directive ${CMAKE_MATCH_1})
      set(rest "${CMAKE_MATCH_2}")
      if(NOT directive STREQUAL "include")
        set(why "uses #${directive}: the ${kind} includes with #include only")
      elseif(rest MATCHES "^[ \t]*<([^>]*)>")
        judge("${CMAKE_MATCH_1}" "" "${file_dir}" ${folder} why)
      elseif(rest MATCHES "^[ \t]*\"([^\"]*)\"")
        judge("${CMAKE_MATCH_1}" TRUE "${file_dir}" ${folder} why)
      else()
        string(STRIP "${rest}" rest)
        string(REGEX REPLACE "[ \t]*//.*$" "" rest "${rest}")
        judge_computed("${rest}" ${folder} why)
      endif()
    elseif("c++17" IN_LIST system_${folder} AND library_names AND line MATCHES "(${library_names})")
      set(why "names ${CMAKE_MATCH_1}, a type or call of a library that only platform/ may use")
    endif()
    if(why)
      string(APPEND failures "${shown}:${number}: error: ${why}\n")
    endif()
  endforeach()
endforeach()

if(failures)
  message(NOTICE "${failures}"
    "A file may include its own folder's headers, those of platform/include and what its folder's row "
    "in cmake/check_includes.cmake allows: the folders it stands on, what of the program it sees, "
    "the system's headers and the libraries.")
  message(FATAL_ERROR "include check failed")
endif()
file(TOUCH ${STAMP})

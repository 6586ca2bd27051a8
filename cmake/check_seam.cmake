# Run by the seam_check build step (cmake/seam.cmake) with ROOT, the source
# tree, and STAMP, the file that records a clean check.
#
# An allow-list: a file of app/, effects/, text/ or gfx/ may include
#  - a header of its own folder or of a folder below it in the dependency
#    graph (app -> effects, text; effects -> gfx; text -> gfx), each folder
#    being its own include directory;
#  - a header of platform/include, whatever that folder holds when the check
#    runs (everything else under platform/ is private);
#  - a header of the C++17 standard library, named the C++ way (<cstring>,
#    not <string.h>);
#  - in effects/ only, the x86 and wasm SIMD intrinsic headers of the vector
#    kernels.
# Any other include, and any line that names a library type or call, stops
# the build with file and line; every breach is listed.
cmake_minimum_required(VERSION 3.18)

set(program_folders app effects text gfx)
set(allowed_app app effects text gfx)
set(allowed_effects effects gfx)
set(allowed_text text gfx)
set(allowed_gfx gfx)
# What the program's files are: the same list as cmake/seam.cmake.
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
# Only for a clearer message: the libraries platform/ stands on.
set(library_headers "SDL2?|ft2build|freetype2?|fontconfig|png|pngconf|zlib|libopenmpt|iconv|libav[a-z]*|libsw[a-z]*|X11")
set(forbidden_name "(SDL_[A-Za-z][A-Za-z0-9_]*|FT_[A-Z][a-z][A-Za-z0-9_]*|Fc[A-Z][a-z]+[A-Z(][A-Za-z0-9_]*|png_[a-z][A-Za-z0-9_]*|openmpt_[a-z][A-Za-z0-9_]*|iconv_t|AV[A-Z][a-z][A-Za-z0-9_]*)")

# Every file under platform/ but its include folder is private; found by the
# tail of its path, so that "host.h" and "win32/host.h" both name
# platform/win32/host.h.
file(GLOB_RECURSE platform_files RELATIVE ${ROOT}/platform ${ROOT}/platform/*)
list(FILTER platform_files EXCLUDE REGEX "^include/")

function(folders_text folders out)
  list(TRANSFORM folders APPEND "/")
  list(LENGTH folders n)
  if(n EQUAL 1)
    set(${out} "${folders} only" PARENT_SCOPE)
  else()
    list(POP_BACK folders last)
    list(JOIN folders ", " text)
    set(${out} "${text} and ${last}" PARENT_SCOPE)
  endif()
endfunction()

# Where the compiler finds an include: for "x.h" the including file's own
# folder first, then the include directories of the including folder (its
# allowed folders and platform/include), the first that holds it.
function(resolve included quoted file_dir folder out)
  set(bases "")
  if(quoted)
    list(APPEND bases ${file_dir})
  endif()
  foreach(a ${allowed_${folder}})
    list(APPEND bases ${ROOT}/${a})
  endforeach()
  list(APPEND bases ${ROOT}/platform/include)
  foreach(base ${bases})
    get_filename_component(candidate "${included}" ABSOLUTE BASE_DIR "${base}")
    if(EXISTS "${candidate}" AND NOT IS_DIRECTORY "${candidate}")
      set(${out} "${candidate}" PARENT_SCOPE)
      return()
    endif()
  endforeach()
  set(${out} "" PARENT_SCOPE)
endfunction()

# Why a file of the tree that an include reaches may not be included from
# folder ("" when it may).
function(judge_location path shown folder out)
  set(why "")
  file(RELATIVE_PATH where ${ROOT} "${path}")
  if(where MATCHES "^(app|effects|text|gfx)/")
    set(owner ${CMAKE_MATCH_1})
    if(NOT owner IN_LIST allowed_${folder})
      folders_text("${allowed_${folder}}" may)
      set(why "includes ${shown}, a header of ${owner}/, against the dependency graph: ${folder}/ may include from ${may}")
    endif()
  elseif(where MATCHES "^platform/include/")
  elseif(where MATCHES "^platform/(.*/)?testing/")
    set(why "includes ${shown}, a test-only header")
  elseif(where MATCHES "^platform/")
    set(why "includes ${shown}, a private header of platform/ (${where}): only platform/include is public")
  else()
    set(why "includes ${shown}, a file outside the program's folders and platform/include")
  endif()
  set(${out} "${why}" PARENT_SCOPE)
endfunction()

function(judge included quoted file_dir folder out)
  if(quoted)
    set(shown "\"${included}\"")
  else()
    set(shown "<${included}>")
  endif()
  folders_text("${allowed_${folder}}" may)

  resolve("${included}" "${quoted}" "${file_dir}" ${folder} found)
  if(found)
    judge_location("${found}" "${shown}" ${folder} why)
    set(${out} "${why}" PARENT_SCOPE)
    return()
  endif()

  # Nothing on the folder's include path holds it: say what it is.
  set(why "")
  if(included MATCHES "(^|/)testing/")
    set(why "includes ${shown}, a test-only header")
  endif()
  if(NOT why)
    foreach(other ${program_folders})
      if(NOT other IN_LIST allowed_${folder} AND EXISTS "${ROOT}/${other}/${included}")
        set(why "includes ${shown}, a header of ${other}/, against the dependency graph: ${folder}/ may include from ${may}")
        break()
      endif()
    endforeach()
  endif()
  if(NOT why)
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
        if(p MATCHES "(^|/)testing/")
          set(why "includes ${shown}, a test-only header")
        else()
          set(why "includes ${shown}, a private header of platform/ (platform/${p}): only platform/include is public")
        endif()
        break()
      endif()
    endforeach()
  endif()
  if(NOT why)
    string(REGEX REPLACE "^([a-z]+)\\.h$" "c\\1" cpp_form "${included}")
    if(included IN_LIST standard_headers)
      if(quoted)
        set(why "includes ${shown}, a standard header: write <${included}>")
      endif()
    elseif(included IN_LIST intrinsic_headers)
      if(quoted)
        set(why "includes ${shown}, a compiler intrinsic header: write <${included}>")
      elseif(NOT folder STREQUAL "effects")
        set(why "includes ${shown}, a compiler intrinsic header that only the vector kernels of effects/ may include")
      endif()
    elseif(cpp_form IN_LIST standard_headers)
      set(why "includes ${shown}, the C form of a standard header: include <${cpp_form}>")
    elseif(included MATCHES "^(${library_headers})([./]|$)")
      set(why "includes ${shown}, a header of a library that only platform/ may use")
    elseif(quoted)
      set(searched ${allowed_${folder}})
      list(TRANSFORM searched APPEND "/")
      list(JOIN searched ", " searched)
      set(why "includes ${shown}, a file found neither in ${searched} nor in platform/include")
    else()
      set(why "includes ${shown}, which is neither a header of platform/include nor of the C++17 standard library: only platform/ may use the system's and other libraries' headers")
    endif()
  endif()
  set(${out} "${why}" PARENT_SCOPE)
endfunction()

set(globs "")
foreach(dir ${program_folders})
  foreach(ext ${source_extensions})
    list(APPEND globs ${ROOT}/${dir}/*.${ext})
  endforeach()
endforeach()
file(GLOB_RECURSE files ${globs})
list(SORT files)

string(ASCII 1 backslash_mark)
string(ASCII 2 semicolon_mark)
string(ASCII 3 open_mark)
string(ASCII 4 close_mark)
set(failures "")
foreach(f ${files})
  file(RELATIVE_PATH shown ${ROOT} ${f})
  string(REGEX MATCH "^[^/]+" folder "${shown}")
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
        set(why "uses #${directive}: the program includes with #include only")
      elseif(rest MATCHES "^[ \t]*<([^>]*)>")
        judge("${CMAKE_MATCH_1}" "" "${file_dir}" ${folder} why)
      elseif(rest MATCHES "^[ \t]*\"([^\"]*)\"")
        judge("${CMAKE_MATCH_1}" TRUE "${file_dir}" ${folder} why)
      else()
        string(STRIP "${rest}" rest)
        set(why "includes ${rest}, a computed include that the check cannot follow: name the header in <> or \"\"")
      endif()
    elseif(line MATCHES "${forbidden_name}")
      set(why "names ${CMAKE_MATCH_1}, a type or call of a library that only platform/ may use")
    endif()
    if(why)
      string(APPEND failures "${shown}:${number}: error: ${why}\n")
    endif()
  endforeach()
endforeach()

if(failures)
  message(NOTICE "${failures}"
    "app/, effects/, text/ and gfx/ may include only: their own headers and those of the folders "
    "below them (app/ from effects/, text/ and gfx/; effects/ and text/ from gfx/), the headers of "
    "platform/include, the C++17 standard library and, in effects/, the x86 and wasm SIMD intrinsic headers.")
  message(FATAL_ERROR "seam check failed")
endif()
file(TOUCH ${STAMP})

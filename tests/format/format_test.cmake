# Fails, naming the files, when a tracked C++ file differs from what
# clang-format makes of it. Run with CLANG_FORMAT and ROOT.
execute_process(COMMAND git ls-files "*.cpp" "*.h" WORKING_DIRECTORY ${ROOT}
  OUTPUT_VARIABLE listed RESULT_VARIABLE listed_ok)
if(NOT listed_ok EQUAL 0)
  file(GLOB_RECURSE files RELATIVE ${ROOT} ${ROOT}/*.cpp ${ROOT}/*.h)
  list(FILTER files EXCLUDE REGEX "^build")
else()
  string(REPLACE "\n" ";" files "${listed}")
endif()
set(unformatted "")
foreach(f ${files})
  if(f)
    execute_process(COMMAND ${CLANG_FORMAT} --dry-run --Werror ${f} WORKING_DIRECTORY ${ROOT}
      RESULT_VARIABLE result OUTPUT_QUIET ERROR_QUIET)
    if(NOT result EQUAL 0)
      string(APPEND unformatted "  ${f}\n")
    endif()
  endif()
endforeach()
if(unformatted)
  message(FATAL_ERROR "not laid out as .clang-format says (run clang-format -i on them):\n${unformatted}")
endif()

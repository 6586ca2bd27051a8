# Runs the generators into a scratch folder and checks that what they make is
# byte for byte what data/ holds, so the committed files are never edited by
# hand and the tools stay deterministic.
#
#   cmake -DDATA_DIR=... -DWORK_DIR=... -DARTWORK_TOOL=... -DCHIPTUNE_TOOL=... -P regenerate.cmake
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")

set(mismatches "")
set(names artwork.png chiptune2.it)
set(tools "${ARTWORK_TOOL}" "${CHIPTUNE_TOOL}")
foreach(name tool IN ZIP_LISTS names tools)
  execute_process(COMMAND "${tool}" "${WORK_DIR}/${name}" RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${tool} failed (${result}) making ${name}")
  endif()
  file(SHA256 "${WORK_DIR}/${name}" made)
  set(committed "missing")
  if(EXISTS "${DATA_DIR}/${name}")
    file(SHA256 "${DATA_DIR}/${name}" committed)
  endif()
  if(made STREQUAL committed)
    message(STATUS "${name}: same bytes")
  else()
    list(APPEND mismatches "${name}")
  endif()
endforeach()

if(mismatches)
  message(FATAL_ERROR "differ from data/: ${mismatches} (fresh copies in ${WORK_DIR})")
endif()

# The release's file names as the program opens them (app/release_files.h,
# their one home), for the build steps that copy the sample release: RELEASE_FILES.
file(STRINGS ${PROJECT_SOURCE_DIR}/app/release_files.h release_file_lines
  REGEX "^constexpr const char\\* [A-Z_]+_FILE = \"[^\"]+\";")
set(RELEASE_FILES "")
foreach(line ${release_file_lines})
  string(REGEX REPLACE "^.*= \"([^\"]+)\";.*$" "\\1" name "${line}")
  list(APPEND RELEASE_FILES ${name})
endforeach()
list(LENGTH RELEASE_FILES release_file_count)
if(NOT release_file_count EQUAL 3)
  message(FATAL_ERROR "app/release_files.h names ${release_file_count} files, not the release's three")
endif()

# The includes of the program and of the platform, checked as a build step
# that the program's targets and the platform depend on, before either
# compiles: one table (cmake/check_includes.cmake) says what each folder may
# include. Any other include, or a program line that names a library type or
# call, stops the build with its file and line.
set(INCLUDE_CHECK_GLOBS "")
foreach(dir app effects text gfx)
  # The same extensions as check_includes.cmake's source_extensions.
  foreach(ext h hh hpp hxx inl ipp c cc cpp cxx)
    list(APPEND INCLUDE_CHECK_GLOBS ${PROJECT_SOURCE_DIR}/${dir}/*.${ext})
  endforeach()
endforeach()
# All of platform/: a file added or removed anywhere there can change the
# verdict (platform/include is public, a new folder needs a row).
list(APPEND INCLUDE_CHECK_GLOBS ${PROJECT_SOURCE_DIR}/platform/*)
file(GLOB_RECURSE INCLUDE_CHECK_FILES CONFIGURE_DEPENDS ${INCLUDE_CHECK_GLOBS})

set(INCLUDE_CHECK_STAMP ${CMAKE_BINARY_DIR}/include_check.stamp)
add_custom_command(OUTPUT ${INCLUDE_CHECK_STAMP}
  COMMAND ${CMAKE_COMMAND} -DROOT=${PROJECT_SOURCE_DIR} -DSTAMP=${INCLUDE_CHECK_STAMP}
    -P ${PROJECT_SOURCE_DIR}/cmake/check_includes.cmake
  DEPENDS ${INCLUDE_CHECK_FILES} ${PROJECT_SOURCE_DIR}/cmake/check_includes.cmake
  COMMENT "Checking the includes of the program and the platform against their table"
  VERBATIM)
add_custom_target(include_check DEPENDS ${INCLUDE_CHECK_STAMP})

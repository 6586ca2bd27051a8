# The seam between the program and the platform, checked as a build step that
# every program target depends on: a file in app/, effects/, text/ or gfx/
# that includes a library header, a private platform header or a testing/
# header, or names a library type, stops the build with its file and line.
file(GLOB_RECURSE SEAM_PROGRAM_FILES CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/app/*.h ${PROJECT_SOURCE_DIR}/app/*.cpp
  ${PROJECT_SOURCE_DIR}/effects/*.h ${PROJECT_SOURCE_DIR}/effects/*.cpp
  ${PROJECT_SOURCE_DIR}/text/*.h ${PROJECT_SOURCE_DIR}/text/*.cpp
  ${PROJECT_SOURCE_DIR}/gfx/*.h ${PROJECT_SOURCE_DIR}/gfx/*.cpp)
file(GLOB_RECURSE SEAM_PLATFORM_HEADERS CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/platform/*.h)

set(SEAM_STAMP ${CMAKE_BINARY_DIR}/seam_check.stamp)
add_custom_command(OUTPUT ${SEAM_STAMP}
  COMMAND ${CMAKE_COMMAND} -DROOT=${PROJECT_SOURCE_DIR} -DSTAMP=${SEAM_STAMP}
    -P ${PROJECT_SOURCE_DIR}/cmake/check_seam.cmake
  DEPENDS ${SEAM_PROGRAM_FILES} ${SEAM_PLATFORM_HEADERS} ${PROJECT_SOURCE_DIR}/cmake/check_seam.cmake
  COMMENT "Checking that the program sees only the platform's public headers"
  VERBATIM)
add_custom_target(seam_check DEPENDS ${SEAM_STAMP})

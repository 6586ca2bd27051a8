# The seam between the program and the platform, checked as a build step that
# every program target depends on. An allow-list (cmake/check_seam.cmake): a
# file in app/, effects/, text/ or gfx/ may include its own folder's headers
# and those of the folders the dependency graph puts below it, the headers of
# platform/include, the C++17 standard library and, in effects/, the x86
# intrinsic headers. Any other include, or a line that names a library type
# or call, stops the build with its file and line.
set(SEAM_PROGRAM_GLOBS "")
foreach(dir app effects text gfx)
  # The same extensions as check_seam.cmake's source_extensions.
  foreach(ext h hh hpp hxx inl ipp c cc cpp cxx)
    list(APPEND SEAM_PROGRAM_GLOBS ${PROJECT_SOURCE_DIR}/${dir}/*.${ext})
  endforeach()
endforeach()
file(GLOB_RECURSE SEAM_PROGRAM_FILES CONFIGURE_DEPENDS ${SEAM_PROGRAM_GLOBS})
# All of platform/: what platform/include holds is public, everything else
# private, so a file added or removed anywhere there can change the verdict.
file(GLOB_RECURSE SEAM_PLATFORM_FILES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/platform/*)

set(SEAM_STAMP ${CMAKE_BINARY_DIR}/seam_check.stamp)
add_custom_command(OUTPUT ${SEAM_STAMP}
  COMMAND ${CMAKE_COMMAND} -DROOT=${PROJECT_SOURCE_DIR} -DSTAMP=${SEAM_STAMP}
    -P ${PROJECT_SOURCE_DIR}/cmake/check_seam.cmake
  DEPENDS ${SEAM_PROGRAM_FILES} ${SEAM_PLATFORM_FILES} ${PROJECT_SOURCE_DIR}/cmake/check_seam.cmake
  COMMENT "Checking the program's includes against the seam's allow-list"
  VERBATIM)
add_custom_target(seam_check DEPENDS ${SEAM_STAMP})

# The platform's own layers (cmake/check_platform_layers.cmake), checked the
# same way before anything of the platform compiles: calls go down, events
# come up, and each library is seen only by the folder that stands on it.
file(GLOB_RECURSE PLATFORM_LAYER_FILES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/platform/*.h
  ${PROJECT_SOURCE_DIR}/platform/*.cpp)
set(PLATFORM_LAYERS_STAMP ${CMAKE_BINARY_DIR}/platform_layers_check.stamp)
add_custom_command(OUTPUT ${PLATFORM_LAYERS_STAMP}
  COMMAND ${CMAKE_COMMAND} -DROOT=${PROJECT_SOURCE_DIR} -DSTAMP=${PLATFORM_LAYERS_STAMP}
    -P ${PROJECT_SOURCE_DIR}/cmake/check_platform_layers.cmake
  DEPENDS ${PLATFORM_LAYER_FILES} ${PROJECT_SOURCE_DIR}/cmake/check_platform_layers.cmake
  COMMENT "Checking the platform's includes against its layers"
  VERBATIM)
add_custom_target(platform_layers_check DEPENDS ${PLATFORM_LAYERS_STAMP})

# The web build's site: build-web/site/ holds index.html, readme-intro.js,
# .wasm and .data (the two fonts the text is drawn with) and the sample
# release, ready to be served as it is. Beside it, build-web/player/ holds
# the player: the same page with the program inlined and its wasm and fonts
# in elements of their own, one file that a packer fills with a release and
# whose fonts it cuts to the release's text (platform/web/page_release.h).
set(SITE_DIR ${CMAKE_BINARY_DIR}/site)
set(PLAYER_DIR ${CMAKE_BINARY_DIR}/player)
set(PLAYER_PAGE ${PLAYER_DIR}/readme-intro-player.html)
# Each font as FILE@WHERE, where the program opens it (font_match_bundled.cpp).
set(WEB_FONTS /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf@/fonts/DejaVuSans.ttf
  /usr/share/fonts/truetype/liberation2/LiberationMono-Regular.ttf@/fonts/LiberationMono-Regular.ttf)
set(SITE_FONTS "")
set(PLAYER_FONTS "")
set(PLAYER_FONT_FILES "")
foreach(font ${WEB_FONTS})
  string(REGEX REPLACE "@.*" "" file ${font})
  string(REGEX REPLACE ".*/" "" name ${font})
  if(NOT EXISTS ${file})
    message(FATAL_ERROR "${file} is missing: the web build carries it (fonts-dejavu-core, fonts-liberation2)")
  endif()
  list(APPEND SITE_FONTS "SHELL:--preload-file ${font}")
  list(APPEND PLAYER_FONTS ${name}=${file})
  list(APPEND PLAYER_FONT_FILES ${file})
endforeach()

# The program's loop blocks in WinMain; ASYNCIFY lets Flip give the page its
# turn once a frame instead, the entry wait for the release's files, and a
# still frame give the page its turn every so often.
# Only the functions on those two ways to a wait are instrumented: that
# spares a third of the .wasm (3.7 MB with every function, 2.5 MB so). The
# list holds the names the optimiser leaves (Flip, the fade frame and the
# idle pass are inlined, and the release's fetch too); a wait reached through a function missing here aborts the page,
# which the web tests, turning pages and leaving, would show. The page lives
# on after WinMain returns. As on Windows, nothing lives in the first 64 KiB,
# so that a class name or a resource name is told from an atom or an integer
# id by its value.
set(WEB_WAITING_FUNCTIONS main WinMain "RenderFrame()" "WebVideo::FrameShown*"
  "(anonymous namespace)::CaptureStore::Present(IDirectDrawSurface7*)"
  "CaptureBackend::TakeFrame(unsigned char const*, int, int, int)"
  "(anonymous namespace)::StillFrame::TakeFrame(long long, unsigned char const*, int, int, int)"
  "RunStillFrame(StillFrameRequest const&)")
list(JOIN WEB_WAITING_FUNCTIONS "\",\"" WEB_WAITING_LIST)
# -Oz at the link only: binaryen's size passes on code compiled for speed
# take 13 KB (gzipped) off the .wasm and cost no measurable frame time.
set(WEB_LINK_OPTIONS
  -sASYNCIFY "SHELL:-sASYNCIFY_ONLY='[\"${WEB_WAITING_LIST}\"]'" -sASYNCIFY_STACK_SIZE=65536 -sGLOBAL_BASE=65536
  -sALLOW_MEMORY_GROWTH -sENVIRONMENT=web,worker -sEXIT_RUNTIME=0 -Oz
  "SHELL:--pre-js ${PROJECT_SOURCE_DIR}/platform/web/program_side.js")

add_executable(readme-intro $<TARGET_OBJECTS:web_entry>)
target_link_libraries(readme-intro PRIVATE app platform)
set_target_properties(readme-intro PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${SITE_DIR} SUFFIX .js
  LINK_DEPENDS ${PROJECT_SOURCE_DIR}/platform/web/program_side.js)
target_link_options(readme-intro PRIVATE ${WEB_LINK_OPTIONS} ${SITE_FONTS})

# The plain program, for engines without wasm SIMD (Safari before 16.4): the
# same sources built again without it, in a build of their own below this
# one, into site/plain/. The page chooses between the two before it loads
# either (platform/web/index.html).
if(NOT WEB_SIMD)
  return()
endif()
include(ExternalProject)
ExternalProject_Add(plain_program
  SOURCE_DIR ${PROJECT_SOURCE_DIR}
  BINARY_DIR ${CMAKE_BINARY_DIR}/plain
  CMAKE_ARGS -DCMAKE_TOOLCHAIN_FILE=${CMAKE_TOOLCHAIN_FILE} -DCMAKE_BUILD_TYPE=${CMAKE_BUILD_TYPE}
    -DWEB_PREFIX=${WEB_PREFIX} -DWEB_SIMD=OFF -DINTRO_WEB_TESTS=OFF
  INSTALL_COMMAND ${CMAKE_COMMAND} -E make_directory ${SITE_DIR}/plain
    COMMAND ${CMAKE_COMMAND} -E copy_if_different <BINARY_DIR>/site/readme-intro.js <BINARY_DIR>/site/readme-intro.wasm
      <BINARY_DIR>/site/readme-intro.data ${SITE_DIR}/plain/
  BUILD_ALWAYS ON)

# The player's program, with neither its wasm nor its fonts: the page holds
# them, so that nothing is fetched (a page opened from disk can fetch
# nothing). Each is one gzip member in base64 in an element of its own
# (cmake/page_element.py), less than half the size of the plain base64 that
# -sSINGLE_FILE and --embed-file would make of them: the program's script
# inflates the wasm through the browser's DecompressionStream as it compiles
# it (platform/web/player_wasm.js), the page's entry the fonts
# (platform/web/page_release.h), and the packer cuts the fonts to the
# release's text. The program's script is inlined into the site's page, into
# the element that names it there, after the two elements.
# The site's page, its scripts put into it (cmake/web_page.cmake).
set(SITE_PAGE ${SITE_DIR}/index.html)
file(GLOB PAGE_SCRIPTS CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/platform/web/page/*.js)
add_custom_command(OUTPUT ${SITE_PAGE}
  COMMAND ${CMAKE_COMMAND} -DPAGE=${PROJECT_SOURCE_DIR}/platform/web/index.html -DOUT=${SITE_PAGE}
    -P ${PROJECT_SOURCE_DIR}/cmake/web_page.cmake
  DEPENDS ${PROJECT_SOURCE_DIR}/platform/web/index.html ${PAGE_SCRIPTS} ${PROJECT_SOURCE_DIR}/cmake/web_page.cmake
  COMMENT "The site's page: ${SITE_PAGE}" VERBATIM)
add_custom_target(site_page ALL DEPENDS ${SITE_PAGE})

find_package(Python3 REQUIRED COMPONENTS Interpreter)
add_executable(readme-intro-player $<TARGET_OBJECTS:web_entry>)
target_link_libraries(readme-intro-player PRIVATE app platform)
set(PLAYER_PROGRAM_DIR ${CMAKE_BINARY_DIR}/player-program)
set_target_properties(readme-intro-player PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PLAYER_PROGRAM_DIR} SUFFIX .js)
target_link_options(readme-intro-player PRIVATE ${WEB_LINK_OPTIONS}
  "SHELL:--pre-js ${PROJECT_SOURCE_DIR}/platform/web/player_wasm.js")
set_property(TARGET readme-intro-player APPEND PROPERTY LINK_DEPENDS ${PROJECT_SOURCE_DIR}/platform/web/program_side.js
  ${PROJECT_SOURCE_DIR}/platform/web/player_wasm.js)
set(PLAYER_WASM_ELEMENT ${PLAYER_PROGRAM_DIR}/wasm.element)
set(PLAYER_FONTS_ELEMENT ${PLAYER_PROGRAM_DIR}/fonts.element)
add_custom_command(OUTPUT ${PLAYER_WASM_ELEMENT}
  COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/cmake/page_element.py ${PLAYER_WASM_ELEMENT} readme-intro-wasm
    --pieces 131072 ${PLAYER_PROGRAM_DIR}/readme-intro-player.wasm
  DEPENDS readme-intro-player ${PROJECT_SOURCE_DIR}/cmake/page_element.py)
add_custom_command(OUTPUT ${PLAYER_FONTS_ELEMENT}
  COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/cmake/page_element.py ${PLAYER_FONTS_ELEMENT} readme-intro-fonts
    --payload ${PLAYER_FONTS}
  DEPENDS ${PLAYER_FONT_FILES} ${PROJECT_SOURCE_DIR}/cmake/page_element.py)
add_custom_command(OUTPUT ${PLAYER_PAGE}
  COMMAND ${CMAKE_COMMAND} -DPAGE=${SITE_PAGE}
    -DPROGRAM=$<TARGET_FILE:readme-intro-player> -DPROGRAM_SRC=readme-intro.js
    "-DELEMENTS=${PLAYER_WASM_ELEMENT}$<SEMICOLON>${PLAYER_FONTS_ELEMENT}" -DOUT=${PLAYER_PAGE}
    -P ${PROJECT_SOURCE_DIR}/cmake/inline_program.cmake
  DEPENDS readme-intro-player ${PLAYER_WASM_ELEMENT} ${PLAYER_FONTS_ELEMENT}
    ${SITE_PAGE} ${PROJECT_SOURCE_DIR}/cmake/inline_program.cmake
  COMMENT "The player: ${PLAYER_PAGE}" VERBATIM)
add_custom_target(player ALL DEPENDS ${PLAYER_PAGE})

# The studio (studio.html): the page where a maker previews, checks and packs
# a release. Its program is the page's, with the release's tools and a
# script of its own (studio_side.js) beside the program's; it packs into the
# players the site serves beside it: the player page, and the Windows
# program where the build has one (WEB_WINDOWS_PLAYER).
add_executable(readme-intro-studio $<TARGET_OBJECTS:studio_entry>)
target_link_libraries(readme-intro-studio PRIVATE app platform studio_release)
set_target_properties(readme-intro-studio PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${SITE_DIR} SUFFIX .js
  LINK_DEPENDS "${PROJECT_SOURCE_DIR}/platform/web/program_side.js;${PROJECT_SOURCE_DIR}/platform/web/studio_side.js")
target_link_options(readme-intro-studio PRIVATE ${WEB_LINK_OPTIONS} ${SITE_FONTS}
  "SHELL:--pre-js ${PROJECT_SOURCE_DIR}/platform/web/studio_side.js" -sEXPORTED_FUNCTIONS=_main,_malloc,_free)
set(STUDIO_PAGE ${SITE_DIR}/studio.html)
file(GLOB STUDIO_SCRIPTS CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/platform/web/studio/*.js)
add_custom_command(OUTPUT ${STUDIO_PAGE}
  COMMAND ${CMAKE_COMMAND} -DPAGE=${PROJECT_SOURCE_DIR}/platform/web/studio.html -DOUT=${STUDIO_PAGE}
    -P ${PROJECT_SOURCE_DIR}/cmake/web_page.cmake
  DEPENDS ${PROJECT_SOURCE_DIR}/platform/web/studio.html ${PAGE_SCRIPTS} ${STUDIO_SCRIPTS}
    ${PROJECT_SOURCE_DIR}/cmake/web_page.cmake
  COMMENT "The studio's page: ${STUDIO_PAGE}" VERBATIM)
set(WEB_WINDOWS_PLAYER ${PROJECT_SOURCE_DIR}/build-windows/readme-intro.exe CACHE FILEPATH
  "The Windows program the studio packs into, served beside it when there is one")
add_custom_target(studio ALL
  COMMAND ${CMAKE_COMMAND} -DSITE=${SITE_DIR} -DPAGE=${PLAYER_PAGE} -DEXE=${WEB_WINDOWS_PLAYER}
    -P ${PROJECT_SOURCE_DIR}/cmake/site_players.cmake
  DEPENDS ${STUDIO_PAGE} readme-intro-studio player
  COMMENT "The studio's players beside it" VERBATIM)

include(${PROJECT_SOURCE_DIR}/cmake/release_files.cmake)
foreach(file ${RELEASE_FILES})
  configure_file(${PROJECT_SOURCE_DIR}/data/${file} ${SITE_DIR}/${file} COPYONLY)
endforeach()

# The page in every browser engine of tests/web/engines.mjs (the `web`
# label): still frames against the native program's captures, and the live
# page, each test file once per engine. Needs a Linux build of the program
# and the test's node modules; scripts/web.sh --check gives both.
option(INTRO_WEB_TESTS "Add the web tests (needs INTRO_NATIVE_BINARY and INTRO_WEB_MODULES)" OFF)
if(INTRO_WEB_TESTS)
  set(INTRO_NATIVE_BINARY "" CACHE FILEPATH "A Linux build of readme-intro, whose captures the still frames must equal")
  set(INTRO_WEB_MODULES "" CACHE PATH "The folder whose node_modules hold the web tests' packages")
  enable_testing()
  execute_process(COMMAND node ${PROJECT_SOURCE_DIR}/tests/web/engines.mjs OUTPUT_VARIABLE WEB_ENGINES
    OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  file(GLOB WEB_TESTS CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/web/*.test.mjs)
  foreach(test ${WEB_TESTS})
    get_filename_component(name ${test} NAME_WE)
    foreach(engine ${WEB_ENGINES})
      add_test(NAME web_${name}_${engine} COMMAND node --test ${test})
      set_tests_properties(web_${name}_${engine} PROPERTIES LABELS "web;${engine}" TIMEOUT 600 ENVIRONMENT
        "INTRO_ENGINE=${engine};INTRO_SITE=${SITE_DIR};INTRO_PLAYER=${PLAYER_PAGE};INTRO_NATIVE_BINARY=${INTRO_NATIVE_BINARY};INTRO_DATA=${PROJECT_SOURCE_DIR}/data;INTRO_WEB_MODULES=${INTRO_WEB_MODULES}")
    endforeach()
  endforeach()
  # The plain program holds nothing but what every engine with bulk memory
  # runs (Safari from 15): binaryen's validator, told of no other feature.
  find_program(WASM_OPT wasm-opt REQUIRED)
  add_test(NAME web_plain_program_needs_no_simd
    COMMAND ${WASM_OPT} --mvp-features --enable-bulk-memory ${SITE_DIR}/plain/readme-intro.wasm -o /dev/null)
  set_tests_properties(web_plain_program_needs_no_simd PROPERTIES LABELS web)
  # The effects' kernels as compiled for the page, against the plain loops.
  add_executable(kernels ${PROJECT_SOURCE_DIR}/tests/web/kernels.cpp)
  target_link_libraries(kernels PRIVATE effects)
  # Node, with the wasm inside the script: node's fetch cannot read a path.
  target_link_options(kernels PRIVATE -sENVIRONMENT=node -sSINGLE_FILE -sALLOW_MEMORY_GROWTH)
  add_test(NAME web_kernels COMMAND node $<TARGET_FILE:kernels>)
  set_tests_properties(web_kernels PROPERTIES LABELS web TIMEOUT 300)
  # The page's store's rows as compiled for the page, against plain loops.
  add_executable(pixel_rows ${PROJECT_SOURCE_DIR}/tests/web/pixel_rows.cpp ${PROJECT_SOURCE_DIR}/platform/web/pixel_rows.cpp)
  target_include_directories(pixel_rows PRIVATE ${PROJECT_SOURCE_DIR}/platform/include ${PROJECT_SOURCE_DIR}/platform/web)
  target_link_options(pixel_rows PRIVATE -sENVIRONMENT=node -sSINGLE_FILE -sALLOW_MEMORY_GROWTH)
  add_test(NAME web_pixel_rows COMMAND node $<TARGET_FILE:pixel_rows>)
  set_tests_properties(web_pixel_rows PROPERTIES LABELS web TIMEOUT 300)
endif()

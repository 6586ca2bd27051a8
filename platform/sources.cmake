# What every back end shares, folder by folder, for the Linux and the web
# builds (the Windows build stands on the real Win32 and GDI and lists its own).
set(PLATFORM_DIR ${CMAKE_CURRENT_LIST_DIR})

# The Win32 window and message emulation, GDI text (font matching aside:
# fontconfig on Linux, the page's own fonts in a browser), the graphics core
# and its memory store, the music calls, the back-end value, and the packed
# release's format and the compression of the player's fonts.
set(PLATFORM_SHARED_SOURCES
  ${PLATFORM_DIR}/backend/backend.cpp
  ${PLATFORM_DIR}/gdi/codepage_iconv.cpp
  ${PLATFORM_DIR}/gdi/device_context.cpp
  ${PLATFORM_DIR}/gdi/drawn_text.cpp
  ${PLATFORM_DIR}/gdi/font_freetype.cpp
  ${PLATFORM_DIR}/gdi/muldiv.cpp
  ${PLATFORM_DIR}/gdi/objects.cpp
  ${PLATFORM_DIR}/gdi/text_out.cpp
  ${PLATFORM_DIR}/gdi/unicode.cpp
  ${PLATFORM_DIR}/music/music_player.cpp
  ${PLATFORM_DIR}/music/song_carry.cpp
  ${PLATFORM_DIR}/music/song_openmpt.cpp
  ${PLATFORM_DIR}/pack/base64.cpp
  ${PLATFORM_DIR}/pack/gzip.cpp
  ${PLATFORM_DIR}/pack/payload.cpp
  ${PLATFORM_DIR}/vorgfx/frame_placement.cpp
  ${PLATFORM_DIR}/vorgfx/png_libpng.cpp
  ${PLATFORM_DIR}/vorgfx/surface_store_memory.cpp
  ${PLATFORM_DIR}/vorgfx/vorgfx.cpp
  ${PLATFORM_DIR}/vorgfx/vorgfx_blit.cpp
  ${PLATFORM_DIR}/vorgfx/vorgfx_pixels.cpp
  ${PLATFORM_DIR}/vorgfx/vorgfx_png.cpp
  ${PLATFORM_DIR}/win32/host.cpp
  ${PLATFORM_DIR}/win32/message_queue.cpp
  ${PLATFORM_DIR}/win32/performance_counter.cpp
  ${PLATFORM_DIR}/win32/stock_resources.cpp
  ${PLATFORM_DIR}/win32/window.cpp
  ${PLATFORM_DIR}/win32/window_class.cpp
  ${PLATFORM_DIR}/watch/watch_host.cpp)

# The capture back end: a run with no display on a schedule of frames, with
# what a capture is asked for (capture_request.cpp), which the recorder and
# the browser's still frame read alike.
set(PLATFORM_CAPTURE_BACKEND_SOURCES
  ${PLATFORM_DIR}/capture/capture_backend.cpp
  ${PLATFORM_DIR}/capture/capture_host.cpp
  ${PLATFORM_DIR}/capture/capture_request.cpp
  ${PLATFORM_DIR}/capture/capture_schedule.cpp
  ${PLATFORM_DIR}/capture/capture_sound.cpp
  ${PLATFORM_DIR}/capture/capture_video.cpp)

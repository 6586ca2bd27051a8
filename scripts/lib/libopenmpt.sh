# Sourced: LIBOPENMPT_CONFIGURE_FLAGS, libopenmpt's configure flags for the
# builds that make it from Debian's source (Windows and the web): a static
# library alone, without its player, examples, tests or documentation, and
# without the optional libraries, since the program only plays Impulse
# Tracker modules from memory.
LIBOPENMPT_CONFIGURE_FLAGS=(
  --disable-shared --enable-static --disable-openmpt123 --disable-examples --disable-tests
  --disable-doxygen-doc --without-zlib --without-mpg123 --without-ogg --without-vorbis
  --without-vorbisfile --without-pulseaudio --without-portaudio --without-portaudiocpp
  --without-sndfile --without-flac
)

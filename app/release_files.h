// The files a release is made of, as the program opens them from the current
// folder. The process entry names them too, in its usage and its warning.
#pragma once

constexpr const char* README_FILE = "pelgar2.txt";
constexpr const char* ARTWORK_FILE = "artwork.png";
constexpr const char* MODULE_FILE = "chiptune2.it";
constexpr const char* RELEASE_FILES[] = {README_FILE, ARTWORK_FILE, MODULE_FILE};

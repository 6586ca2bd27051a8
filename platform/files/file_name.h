// What a file's name says. Plain text, no file system.
#pragma once

#include <string>

// Whether name ends in extension (".exe"), letters in any case, after at
// least one character of its own.
bool HasExtension(const std::string& name, const char* extension);

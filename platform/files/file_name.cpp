/*
 * Compares the last characters of name with extension, so "a.EXE" matches ".exe".
 */
#include "file_name.h"

#include <cstring>

#include <strings.h>

bool HasExtension(const std::string& name, const char* extension)
{
    const std::size_t n = std::strlen(extension);
    return name.size() > n && strcasecmp(name.c_str() + name.size() - n, extension) == 0;
}

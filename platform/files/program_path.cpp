/*
 * Reads the /proc/self/exe link; an error gives an empty string.
 */
#include "program_path.h"

#include <filesystem>

std::string ProgramPath()
{
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : self.string();
}

/*
 * Fills a new temporary folder with copies from DATA_DIR and removes it with the object. When
 * mkdtemp fails the path stays empty, and nothing is copied or removed.
 */
#include "release_folder.h"

#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

ReleaseFolder::ReleaseFolder(std::initializer_list<const char*> files)
{
    char pattern[] = "/tmp/intro-release-XXXXXX";
    if (!mkdtemp(pattern))
        return;
    m_path = pattern;
    for (const char* name : files) {
        std::error_code ec;
        fs::copy_file(fs::path(DATA_DIR) / name, fs::path(m_path) / name, ec);
    }
}

ReleaseFolder::~ReleaseFolder()
{
    if (!m_path.empty()) {
        std::error_code ec;
        fs::remove_all(m_path, ec);
    }
}

/*
 * Keeps the temporary file beside the final one, so that Commit can put it in place with a single
 * rename; m_done stops the destructor from removing anything after Commit or Discard.
 */
#include "whole_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <unistd.h>

WholeFile::WholeFile(const std::string& path) : m_path(path), m_temporary(path + ".part-" + std::to_string(getpid()))
{
}

WholeFile::~WholeFile()
{
    if (!m_done)
        Discard();
}

bool WholeFile::Commit(std::string* error)
{
    if (std::rename(m_temporary.c_str(), m_path.c_str()) != 0) {
        *error = std::strerror(errno);
        Discard();
        return false;
    }
    m_done = true;
    return true;
}

void WholeFile::Discard()
{
    std::remove(m_temporary.c_str());
    m_done = true;
}

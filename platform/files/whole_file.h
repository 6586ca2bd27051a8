// A file that gets its name only once it is whole: written under a temporary
// name beside it (NAME.part-PID) and renamed into place, so that no
// half-written file ever carries the name, whatever stops the writing.
//
// Threads: one at a time.
#pragma once

#include <string>

class WholeFile {
public:
    explicit WholeFile(const std::string& path);
    // Removes the temporary file unless it was committed.
    ~WholeFile();
    WholeFile(const WholeFile&) = delete;
    WholeFile& operator=(const WholeFile&) = delete;

    // Where to write meanwhile.
    const std::string& TemporaryPath() const { return m_temporary; }

    // Renames the temporary file into place. false, with the reason, when
    // it cannot be; the temporary file is removed then.
    bool Commit(std::string* error);

    // Removes the temporary file.
    void Discard();

private:
    std::string m_path;
    std::string m_temporary;
    bool m_done = false;
};

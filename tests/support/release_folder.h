// A temporary folder holding copies of the sample release's files, for
// tests that run the built intro in it.
#pragma once

#include <initializer_list>
#include <string>

class ReleaseFolder {
public:
    // Copies each named file of data/ into a new temporary folder.
    explicit ReleaseFolder(std::initializer_list<const char*> files = {"pelgar2.txt", "artwork.png", "chiptune2.it"});
    // Removes the folder with everything in it.
    ~ReleaseFolder();
    ReleaseFolder(const ReleaseFolder&) = delete;
    ReleaseFolder& operator=(const ReleaseFolder&) = delete;

    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
};

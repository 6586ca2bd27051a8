// The release's file names in the words of the messages that name them.
// Header only: the process entries include it with the program's
// release_files.h on their path.
#pragma once

#include <string>
#include <vector>

#include "release_files.h"

// "a", "a and b", "a, b and c".
inline std::string InWords(const std::vector<std::string>& names)
{
    std::string words;
    for (std::size_t i = 0; i < names.size(); ++i)
        words += (i == 0 ? "" : i + 1 == names.size() ? " and " : ", ") + names[i];
    return words;
}

// "none of pelgar2.txt, artwork.png and chiptune2.it": what is said of a
// folder, a page or a place that holds none of the release's files.
inline std::string NoneOfTheReleaseFiles()
{
    return "none of " + InWords(std::vector<std::string>(std::begin(RELEASE_FILES), std::end(RELEASE_FILES)));
}

/*
 * Puts the given bytes on disk under a fresh path, and reduces 16-bit pixels read back from a
 * surface to the rectangle that was drawn in.
 */
#include "readme_and_ink.h"

#include <unistd.h>

#include <algorithm>
#include <climits>
#include <fstream>

#include <gtest/gtest.h>

std::string WriteReadme(const std::string& bytes)
{
    // Other builds on the machine run the same tests in the same folder.
    static int files = 0;
    // This is null outside a running test, so call it only while one runs.
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    const std::string path = testing::TempDir() + test->test_suite_name() + "_" + test->name() + "_" +
                             std::to_string(getpid()) + "_" + std::to_string(files++) + ".txt";
    // The stream is a temporary: it closes at the semicolon, so the bytes are on disk before the
    // path is returned.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    return path;
}

RECT InkBox(const std::vector<std::uint16_t>& pixels, int width, std::uint16_t background)
{
    // Inside out, so the first ink pixel sets all four sides.
    RECT box = {INT_MAX, INT_MAX, INT_MIN, INT_MIN};
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        if (pixels[i] == background)
            continue;
        const LONG x = static_cast<LONG>(i % width);
        const LONG y = static_cast<LONG>(i / width);
        box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1), std::max(box.bottom, y + 1)};
    }
    return box;
}

/*
 * Gives each text test numbered files of its own to read, and measures where ink landed in the
 * pixels read back.
 */
#include "text_fixture.h"

#include <algorithm>
#include <climits>
#include <fstream>

std::string TextTest::WriteFile(const std::string& bytes)
{
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    // GoogleTest builds a new fixture for each test, so m_files restarts at 0 and a rerun
    // overwrites the same names.
    const std::string path =
        testing::TempDir() + test->test_suite_name() + "_" + test->name() + "_" + std::to_string(m_files++) + ".txt";
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    return path;
}

RECT InkBox(const std::vector<std::uint16_t>& pixels, int width, std::uint16_t background)
{
    RECT box = {INT_MAX, INT_MAX, INT_MIN, INT_MIN};
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        if (pixels[i] == background)
            continue;
        const LONG x = static_cast<LONG>(i % width);
        const LONG y = static_cast<LONG>(i / width);
        // Right and bottom are exclusive: index 245 at width 240 gives {5, 1, 6, 2}.
        box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1), std::max(box.bottom, y + 1)};
    }
    return box;
}

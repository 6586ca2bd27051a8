/*
 * Checks an extension test on file names, and a writer that fills a temporary file and puts it
 * under its real name only on commit. The name cases run from a table, while the writer's tests
 * work in a folder of their own that is emptied before and removed after. Results are read back
 * from the disk, and the folder's listing shows whether a temporary file stayed behind.
 */
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include <unistd.h>

#include "files/file_name.h"
#include "files/whole_file.h"

namespace fs = std::filesystem;

namespace {

std::string ReadText(const fs::path& path)
{
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(FileName, AnExtensionIsTheNamesEndInAnyCaseAfterANameOfItsOwn)
{
    struct Case {
        const char* name;
        const char* extension;
        bool has;
    };
    const Case cases[] = {
        {"intro.mkv", ".mkv", true}, {"INTRO.MKV", ".mkv", true},       {"a.Html", ".html", true},
        {".mkv", ".mkv", false},     {"intro.mkv.part", ".mkv", false}, {"intromkv", ".mkv", false},
        {"", ".exe", false},         {"x.exe", ".html", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HasExtension(c.name, c.extension), c.has) << c.name << " " << c.extension;
}

class WholeFileTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_folder = fs::temp_directory_path() / ("whole-file-" + std::to_string(getpid()) + "-" +
                                                testing::UnitTest::GetInstance()->current_test_info()->name());
        // A process id can come round again, so a folder from an earlier run may still be there,
        // and the tests need an empty one.
        fs::remove_all(m_folder);
        fs::create_directories(m_folder);
    }
    void TearDown() override { fs::remove_all(m_folder); }

    fs::path m_folder;
};

TEST_F(WholeFileTest, TheNameAppearsOnlyOnceTheFileIsCommitted)
{
    const fs::path target = m_folder / "out.bin";
    std::ofstream(target) << "old";
    {
        WholeFile file(target.string());
        // The stream is a temporary that closes at the end of this statement, so the text is
        // written out before the commit.
        std::ofstream(file.TemporaryPath()) << "new";
        EXPECT_EQ(ReadText(target), "old");
        std::string error;
        ASSERT_TRUE(file.Commit(&error)) << error;
    }
    EXPECT_EQ(ReadText(target), "new");
    // One entry means that the temporary file is gone as well.
    EXPECT_EQ(std::distance(fs::directory_iterator(m_folder), fs::directory_iterator()), 1);
}

TEST_F(WholeFileTest, AFileNeverCommittedLeavesNothing)
{
    const fs::path target = m_folder / "out.bin";
    {
        // The inner scope ends the object's life without a commit, which must remove what was
        // written.
        WholeFile file(target.string());
        std::ofstream(file.TemporaryPath()) << "half";
    }
    EXPECT_TRUE(fs::is_empty(m_folder));
    WholeFile missingFolder((m_folder / "missing" / "out.bin").string());
    std::string error;
    EXPECT_FALSE(missingFolder.Commit(&error));
    EXPECT_FALSE(error.empty());
}

}  // namespace

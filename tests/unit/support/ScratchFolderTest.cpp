// The tests' scratch folder: where it is made, that it never picks a folder by itself, and
// that it removes only what it made.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "support/EnvSetting.h"
#include "support/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;

TEST(ScratchFolder, BaseComesFromTmpdirThenTheBuildTreeAndIsNeverGuessed)
{
    // Made before the loop changes the environment. The folders `a` and `b`, and the paths of the
    // two that do not exist yet, all lie inside it.
    const ScratchFolder outer;  // from the environment ctest gives
    const std::string a = outer.path() + "/a";
    const std::string b = outer.path() + "/b";
    fs::create_directory(a);
    fs::create_directory(b);
    const std::string missing = outer.path() + "/missing";
    const std::string made = outer.path() + "/made/here";

    const struct {
        const char* name;
        std::optional<std::string> tmpdir, scratchDir;
        std::string base;  // empty: it must throw
    } cases[] = {
        {"TMPDIR first", a, b, a},
        {"TMPDIR alone", a, std::nullopt, a},
        {"the build tree's folder when TMPDIR is unset", std::nullopt, b, b},
        {"the build tree's folder when TMPDIR is empty", std::string(), b, b},
        {"the build tree's folder is made when missing", std::nullopt, made, made},
        {"neither", std::nullopt, std::nullopt, ""},
        {"both empty", std::string(), std::string(), ""},
        {"a TMPDIR that does not exist is no reason to look elsewhere", missing, b, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const EnvSetting tmpdir("TMPDIR", c.tmpdir);
        const EnvSetting scratchDir("VELDO_SCRATCH_DIR", c.scratchDir);
        if (c.base.empty()) {
            try {
                // The constructor itself has to throw here, so reaching the next line is the
                // failure. An exception of a type other than std::runtime_error leaves the handler
                // unused and fails the test as well.
                ScratchFolder folder;
                ADD_FAILURE() << "made " << folder.path();
            } catch (const std::runtime_error& e) {
                EXPECT_NE(std::string(e.what()).find("ScratchFolder: "), std::string::npos) << e.what();
            }
            continue;
        }
        const ScratchFolder folder;
        // The new folder must sit directly in the expected base, not deeper. For `made` this also
        // shows that both missing levels, `made` and `here`, were created.
        EXPECT_EQ(fs::path(folder.path()).parent_path(), fs::path(c.base));
        EXPECT_TRUE(fs::is_directory(folder.path()));
    }
    // Checked after the loop: the refused TMPDIR must not have been created on the way to the
    // exception.
    EXPECT_FALSE(fs::exists(missing));
}

TEST(ScratchFolder, PrivateFreshAndRemovesOnlyWhatItMade)
{
    const ScratchFolder base;
    const std::string sibling = base.path() + "/sibling";
    fs::create_directory(sibling);
    std::string first, second;
    {
        const ScratchFolder one(base.path());
        const ScratchFolder two(base.path());
        // The paths are copied out of the block because they are needed after both folders have
        // been destroyed.
        first = one.path();
        second = two.path();
        EXPECT_NE(first, second);
        struct stat st {};
        ASSERT_EQ(stat(first.c_str(), &st), 0);
        // The mask drops the file type bits and leaves the permissions: everything for the owner,
        // nothing for group or others.
        EXPECT_EQ(st.st_mode & 0777, 0700u);
        const std::string file = one.Write("deep/er/file.txt", "a\r\nb");
        EXPECT_EQ(file, first + "/deep/er/file.txt");
        // Four bytes are a, CR, LF and b, so Write must not translate line ends.
        EXPECT_EQ(fs::file_size(file), 4u);
    }
    // `first` still held deep/er/file.txt, so removal has to take a filled tree, not just an empty
    // folder.
    EXPECT_FALSE(fs::exists(first));
    EXPECT_FALSE(fs::exists(second));
    EXPECT_TRUE(fs::is_directory(sibling));
    EXPECT_TRUE(fs::is_directory(base.path()));
}

}  // namespace

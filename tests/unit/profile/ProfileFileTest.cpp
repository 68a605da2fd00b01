// The config.ini reader: profile-file rules for sections, keys, values and defaults.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "platform/ProfileFile.h"
#include "support/ScratchFolder.h"

namespace {

// Pins down how ReadProfileString looks up a key, with a config.ini made in a scratch folder for
// each test. A test writes the whole file through Write and asks for a value through Read; a test
// that writes nothing reads a missing file. The lookup rules sit in a table, one test per
// LookupCase, and the length limit has tests of its own.
class ProfileFileTest : public ::testing::Test {
protected:
    void SetUp() override { path_ = folder_.path() + "/config.ini"; }
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // next Read. Binary mode keeps "\r\n" and "\n" as given, and a second Write replaces the
    // first.
    void Write(const std::string& text) { std::ofstream(path_, std::ios::binary) << text; }
    // "DEF" as the default tells a key that was not found from one that is there with an empty
    // value.
    std::string Read(const std::string& section, const std::string& key, const std::string& def = "DEF")
    {
        return ReadProfileString(path_, section, key, def);
    }
    ScratchFolder folder_;
    std::string path_;
};

TEST_F(ProfileFileTest, MissingFileGivesDefault)
{
    EXPECT_EQ(Read("PRODUCT LINK", "MAIN"), "DEF");
}

struct LookupCase {
    const char* name;
    const char* file;
    const char* section;
    const char* key;
    const char* expected;
};

class ProfileLookup : public ProfileFileTest, public ::testing::WithParamInterface<LookupCase> {};

TEST_P(ProfileLookup, ReadsAsAProfileFile)
{
    const auto& c = GetParam();
    Write(c.file);
    EXPECT_EQ(Read(c.section, c.key), c.expected) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProfileLookup,
    ::testing::Values(
        LookupCase{"plain", "[PRODUCT LINK]\nMAIN=example.org\n", "PRODUCT LINK", "MAIN", "example.org"},
        LookupCase{"crlf and blanks", "[PRODUCT LINK]\r\n  MAIN =  http://a/b  \r\n", "PRODUCT LINK", "MAIN",
                   "http://a/b"},
        LookupCase{"section case", "[product link]\nMAIN=x\n", "PRODUCT LINK", "MAIN", "x"},
        LookupCase{"key case", "[PRODUCT LINK]\nveldo-orva=y\n", "PRODUCT LINK", "VELDO-ORVA", "y"},
        LookupCase{"blanks in header", "[ PRODUCT LINK ]\nMAIN=x\n", "PRODUCT LINK", "MAIN", "x"},
        LookupCase{"missing section", "[OTHER]\nMAIN=x\n", "PRODUCT LINK", "MAIN", "DEF"},
        LookupCase{"missing key", "[PRODUCT LINK]\nVELDO-KVR=x\n", "PRODUCT LINK", "MAIN", "DEF"},
        LookupCase{"key of another section", "[A]\nMAIN=a\n[PRODUCT LINK]\nX=1\n[B]\nMAIN=b\n", "PRODUCT LINK", "MAIN",
                   "DEF"},
        LookupCase{"empty value is not the default", "[PRODUCT LINK]\nMAIN=\n", "PRODUCT LINK", "MAIN", ""},
        LookupCase{"first key wins", "[PRODUCT LINK]\nMAIN=1\nMAIN=2\n", "PRODUCT LINK", "MAIN", "1"},
        LookupCase{"quotes removed", "[PRODUCT LINK]\nMAIN=\"http://q/\"\n", "PRODUCT LINK", "MAIN", "http://q/"},
        LookupCase{"equals in value", "[PRODUCT LINK]\nMAIN=http://h/?a=b\n", "PRODUCT LINK", "MAIN", "http://h/?a=b"},
        LookupCase{"comment line", "[PRODUCT LINK]\n;MAIN=c\nMAIN=d\n", "PRODUCT LINK", "MAIN", "d"},
        LookupCase{"no line end at the end", "[PRODUCT LINK]\nMAIN=e", "PRODUCT LINK", "MAIN", "e"},
        LookupCase{"byte order mark", "\xEF\xBB\xBF[PRODUCT LINK]\nMAIN=f\n", "PRODUCT LINK", "MAIN", "f"}),
    [](const auto& info) {
        // GoogleTest takes only letters, digits and underscores in a parameter's name, so "key
        // case" becomes "key_case". Names must still differ after this.
        std::string n = info.param.name;
        for (auto& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST_F(ProfileFileTest, ValueIsCutTo259Characters)
{
    // Both sides of the limit: 400 characters come back as the first 259, and a value of exactly
    // 259 loses nothing.
    const std::string longValue(400, 'v');
    Write("[PRODUCT LINK]\nMAIN=" + longValue + "\n");
    EXPECT_EQ(Read("PRODUCT LINK", "MAIN"), std::string(259, 'v'));
    const std::string exact(259, 'w');
    Write("[PRODUCT LINK]\nMAIN=" + exact + "\n");
    EXPECT_EQ(Read("PRODUCT LINK", "MAIN"), exact);
}

TEST_F(ProfileFileTest, DefaultIsCutTo259CharactersToo)
{
    // No file is written here, so the default itself is returned, and 300 characters of it become
    // 259.
    EXPECT_EQ(Read("PRODUCT LINK", "MAIN", std::string(300, 'd')), std::string(259, 'd'));
}

}  // namespace

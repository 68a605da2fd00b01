// The support page: its areas, config.ini with its defaults, the hand cursor and the
// hand-off to the browser (recorded here instead of opening a browser).
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLabel>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <memory>
#include <utility>
#include <vector>
#include <unistd.h>

#include "ui/pages/BrowserHandOff.h"
#include "platform/ProfileFile.h"
#include "support/ScratchFolder.h"
#include "support/SourceFolder.h"
#include "ui/pages/CUserSupport.h"

namespace {

// Expected addresses are built from kMakerWebHost itself, so they follow the constant instead of
// repeating the host by hand.
const QString kHost = QString::fromLatin1(kMakerWebHost);

// No page exists until a test calls MakePage, which leaves room to write config.ini first. Each
// address the page hands over lands in opened_, in click order.
class SupportPageTest : public ::testing::Test {
protected:
    // configPath_ is only a name here. Nothing creates the file, so a test that skips WriteConfig
    // runs without a config.ini.
    void SetUp() override
    {
        dir_ = std::make_unique<ScratchFolder>();
        configPath_ = dir_->path() + "/config.ini";
    }
    void TearDown() override
    {
        // The page goes first, while the folder that holds its config.ini still exists.
        page_.reset();
        dir_.reset();
    }
    // Binary mode keeps the line ends exactly as the test spells them, "\r\n" or "\n". The
    // temporary stream closes at the end of the statement, so the file is complete before MakePage
    // runs.
    void WriteConfig(const std::string& text) { std::ofstream(configPath_, std::ios::binary) << text; }
    // Call this after WriteConfig. The fixture keeps ownership through page_, so a second call
    // would destroy the first page and leave its reference dangling.
    CUserSupport& MakePage()
    {
        CUserSupport::Options options;
        options.configPath = configPath_;
        options.openBrowser = [this](const QUrl& url) { opened_.push_back(url.toString()); };
        page_ = std::make_unique<CUserSupport>(nullptr, options);
        // Larger than the 972 by 570 picture, which leaves a strip of bare page at the right and
        // at the bottom for the background check.
        page_->resize(985, 630);
        page_->show();
        // EXPECT and not ASSERT: a fatal assertion returns without a value, which a function
        // returning a reference cannot do.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(page_.get()));
        return *page_;
    }

    std::unique_ptr<ScratchFolder> dir_;
    std::string configPath_;
    std::unique_ptr<CUserSupport> page_;
    std::vector<QString> opened_;
};

TEST_F(SupportPageTest, AreasLieWhereTheMarkersArePlacedAndMarkersStayHidden)
{
    auto& page = MakePage();
    // The numbers are left, top, right and bottom. Each product area is 250 wide and 100 high,
    // with a gap of 20 to the next one: 60 to 160, then 180 to 280.
    EXPECT_EQ(page.productArea[0], (AreaRect{700, 60, 950, 160}));
    EXPECT_EQ(page.productArea[1], (AreaRect{700, 180, 950, 280}));
    EXPECT_EQ(page.productArea[2], (AreaRect{700, 300, 950, 400}));
    EXPECT_EQ(page.productArea[3], (AreaRect{700, 420, 950, 520}));
    EXPECT_EQ(page.homeArea, (AreaRect{500, 500, 650, 560}));
    for (int id = 1080; id <= 1084; ++id) {
        ASSERT_NE(page.marker(id), nullptr);
        EXPECT_FALSE(page.marker(id)->isVisible()) << id;
    }
    // The picture shows bitmap 157 unscaled, at its size, on a black page.
    ASSERT_FALSE(page.picture()->pixmap().isNull());
    EXPECT_EQ(page.picture()->size(), QSize(972, 570));
    // The last pixel of the 985 by 630 page, outside the picture, so it shows the page's own
    // background.
    EXPECT_EQ(page.grab().toImage().pixelColor(984, 629), QColor(Qt::black));
}

struct ClickCase {
    QPoint point;
    // An empty string is not the same as nullptr: it expects a hand-off with nothing after the
    // host, as for the homepage.
    const char* expected;  // nullptr: nothing opened
};

TEST_F(SupportPageTest, ClickWithoutConfigOpensTheDefaults)
{
    auto& page = MakePage();  // no config.ini written
    // The first five points are the middles of the areas, such as (825, 110) in 700 to 950 by 60
    // to 160. (701, 61) and (949, 159) are the outermost points that still count.
    const std::vector<ClickCase> cases = {
        {{825, 110}, "/product/VELDO-ORVA/"},
        {{825, 230}, "/product/VELDO-PLAVO/"},
        {{825, 350}, "/product/VELDO-TESK/"},
        {{825, 470}, "/product/VELDO-KVR/"},
        {{575, 530}, ""},
        {{300, 300}, nullptr},
        {{701, 61}, "/product/VELDO-ORVA/"},
        {{949, 159}, "/product/VELDO-ORVA/"},
        // Border lines are outside.
        {{700, 110}, nullptr},
        {{950, 110}, nullptr},
        {{825, 60}, nullptr},
        {{825, 160}, nullptr},
        {{500, 530}, nullptr},
        {{575, 560}, nullptr},
    };
    for (const auto& c : cases) {
        // Each click is judged alone, so addresses from the case before must not remain.
        opened_.clear();
        QTest::mouseClick(&page, Qt::LeftButton, {}, c.point);
        if (c.expected == nullptr) {
            EXPECT_TRUE(opened_.empty()) << c.point.x() << "," << c.point.y();
        } else {
            ASSERT_EQ(opened_.size(), 1u) << c.point.x() << "," << c.point.y();
            EXPECT_EQ(opened_[0], "http://" + kHost + c.expected);
        }
    }
    // The defaults as read: products on the maker's host, the homepage the bare host name.
    EXPECT_EQ(page.productLink[0], "http://" + kHost + "/product/VELDO-ORVA/");
    EXPECT_EQ(page.homeLink, kHost);
}

TEST_F(SupportPageTest, ConfigWithOnlyMainChangesOnlyTheHomepage)
{
    // Section and key are in lower case with spaces around the equals sign, and the value must
    // still be found.
    WriteConfig("[product link]\r\nmain = https://home.example.net/start\r\n");
    auto& page = MakePage();
    QTest::mouseClick(&page, Qt::LeftButton, {}, QPoint(575, 530));
    QTest::mouseClick(&page, Qt::LeftButton, {}, QPoint(825, 470));
    ASSERT_EQ(opened_.size(), 2u);
    EXPECT_EQ(opened_[0], "https://home.example.net/start");
    EXPECT_EQ(opened_[1], "http://" + kHost + "/product/VELDO-KVR/");
}

TEST_F(SupportPageTest, OnlyWebAddressesReachTheBrowser)
{
    WriteConfig("[PRODUCT LINK]\n"
                "VELDO-ORVA=file:///etc/passwd\n"
                "VELDO-PLAVO=javascript:alert(1)\n"
                "VELDO-TESK=HTTPS://shop.example.org/tesk\n"
                "VELDO-KVR=\n"
                "MAIN=shop.example.org:8080/home\n");
    auto& page = MakePage();
    for (int y : {110, 230, 350, 470}) QTest::mouseClick(&page, Qt::LeftButton, {}, QPoint(825, y));
    QTest::mouseClick(&page, Qt::LeftButton, {}, QPoint(575, 530));
    ASSERT_EQ(opened_.size(), 2u);
    EXPECT_EQ(opened_[0], "https://shop.example.org/tesk");
    EXPECT_EQ(opened_[1], "http://shop.example.org:8080/home");
    EXPECT_EQ(page.productLink[3], "");  // present but empty: no default
}

TEST_F(SupportPageTest, ClickWithShiftCtrlOrAnotherButtonOpensNothing)
{
    auto& page = MakePage();
    const QPoint product(825, 110);
    QTest::mouseClick(&page, Qt::LeftButton, Qt::ShiftModifier, product);
    QTest::mouseClick(&page, Qt::LeftButton, Qt::ControlModifier, product);
    QTest::mouseClick(&page, Qt::RightButton, {}, product);
    QTest::mousePress(&page, Qt::RightButton, {}, product);
    // The right button is already down, so this left press must not count as a plain click. Both
    // are released before the final click.
    QTest::mousePress(&page, Qt::LeftButton, {}, product);  // left while right is held
    QTest::mouseRelease(&page, Qt::LeftButton, {}, product);
    QTest::mouseRelease(&page, Qt::RightButton, {}, product);
    EXPECT_TRUE(opened_.empty());
    // The same point does open with a plain click, which shows that the modifiers and buttons
    // above stopped it, not the position.
    QTest::mouseClick(&page, Qt::LeftButton, {}, product);
    EXPECT_EQ(opened_.size(), 1u);
}

// On Windows the pointer is moved through the system, and its move reaches the page a
// little later: each shape is waited for.
TEST_F(SupportPageTest, HandCursorOnlyOverTheAreas)
{
    auto& page = MakePage();
    // Hand and arrow alternate, so a shape left over from the move before cannot satisfy the next
    // wait.
    const std::vector<std::pair<QPoint, Qt::CursorShape>> moves = {
        {{825, 110}, Qt::PointingHandCursor},
        {{300, 300}, Qt::ArrowCursor},
        {{575, 530}, Qt::PointingHandCursor},
        {{700, 60}, Qt::ArrowCursor},  // the corner of the top product: outside
    };
    for (const auto& [point, shape] : moves) {
        QTest::mouseMove(&page, point);
        EXPECT_TRUE(QTest::qWaitFor([&] { return page.cursor().shape() == shape; }, 5000))
            << point.x() << "," << point.y() << ": shape " << page.cursor().shape();
    }
}

TEST_F(SupportPageTest, LongValueIsCutTo259Characters)
{
    // 17 characters plus 300 make 317. The cut at 259 keeps the whole start and 242 of the p's.
    const std::string longLink = "http://h.example/" + std::string(300, 'p');
    WriteConfig("[PRODUCT LINK]\nMAIN=" + longLink + "\n");
    auto& page = MakePage();
    EXPECT_EQ(page.homeLink, QString::fromStdString(longLink.substr(0, 259)));
}

struct UrlCase {
    const char* address;
    const char* expected;  // nullptr: not opened
};

TEST(BrowsableUrl, KeepsToHttpAndHttps)
{
    const std::vector<UrlCase> cases = {
        {"http://a.example/x", "http://a.example/x"},
        {"https://a.example", "https://a.example"},
        {"  www.a.example  ", "http://www.a.example"},
        {"a.example/p/q", "http://a.example/p/q"},
        {"a.example:81", "http://a.example:81"},
        {"ftp://a.example", nullptr},
        {"file:///etc/passwd", nullptr},
        {"mailto:x@a.example", nullptr},
        {"javascript:alert(1)", nullptr},
        {"", nullptr},
        {"http://", nullptr},
        {"http:///nohost", nullptr},
        {"two words", nullptr},
    };
    for (const auto& c : cases) {
        const auto url = BrowsableUrl(QString::fromLatin1(c.address));
        if (c.expected == nullptr) {
            EXPECT_FALSE(url.has_value()) << c.address;
        } else {
            // Fatal, because the next line dereferences the optional.
            ASSERT_TRUE(url.has_value()) << c.address;
            EXPECT_EQ(url->toString(), QString::fromLatin1(c.expected)) << c.address;
        }
    }
}

}  // namespace

namespace {

// The shipped config.ini only describes the keys: every address keeps its default.
TEST(ShippedConfig, KeepsEveryDefault)
{
    const std::string path = SourcePath("res/config.ini");
    // Without this check a missing file could also yield the fallback for each key, and the test
    // would pass without reading anything.
    ASSERT_TRUE(std::filesystem::exists(path)) << path;
    // The word "default" is the fallback handed in. Getting it back means that the file sets no
    // value for that key.
    for (const char* key : {"VELDO-ORVA", "VELDO-PLAVO", "VELDO-TESK", "VELDO-KVR", "MAIN"})
        EXPECT_EQ(ReadProfileString(path, kProductLinkSection, key, "default"), "default") << key;
    EXPECT_EQ(DefaultProductLink("MAIN"), kMakerWebHost);
    EXPECT_EQ(DefaultProductLink("VELDO-KVR"), std::string("http://") + kMakerWebHost + "/product/VELDO-KVR/");
}

}  // namespace

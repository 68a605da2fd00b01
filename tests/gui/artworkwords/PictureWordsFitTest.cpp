// The pictures' words in every language, measured as the artwork tool draws them: each lies
// inside its free area, at a legible size (racing lettering shrinks to fit its box, but never
// below kLegible of the letter height it is drawn for: a longer text needs its translator's
// short form), and in a face that holds every one of its characters, so that no other
// installed font stands in for it. The faces are the tool's own: the Latin families it asks
// for by name (and refuses any other), the CJK face loaded from its file.
#include <QFontDatabase>
#include <QRawFont>
#include <QSet>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Artwork.h"
#include "Paint.h"
#include "PictureWords.h"

namespace {

// The least part of its box's height that lettering may shrink to.
constexpr double kLegible = 0.75;
// The least height, in pixels at 1x, of capitals and of ideographs.
constexpr double kSmallestCapitals = 6.5;
constexpr double kSmallestIdeographs = 9.5;
// Antialiasing may put a faint pixel this far past a measured outline.
constexpr double kTolerance = 0.75;

struct Drawn {
    QString language;
    int number;
    int ratio;
    art::DrawnText text;
};

// Every bitmap with words drawn in every language at 1x and 2x, with what each drew.
std::vector<Drawn> DrawEveryLanguage()
{
    std::vector<Drawn> drawn;
    QString language;
    int number = 0;
    int ratio = 1;
    art::SetTextWatcher([&](const art::DrawnText& text) { drawn.push_back({language, number, ratio, text}); });
    for (const art::PictureWords& words : art::AllPictureWords()) {
        const art::DrawingLanguage drawingLanguage(words);
        language = QString::fromLatin1(words.code);
        for (const int r : {1, 2}) {
            const art::DrawingRatio drawingRatio(r);
            ratio = r;
            for (const art::BitmapEntry& entry : art::Bitmaps()) {
                if (entry.words) {
                    number = entry.number;
                    entry.draw(entry);
                }
            }
        }
    }
    art::SetTextWatcher(nullptr);
    return drawn;
}

const std::vector<Drawn>& Everything()
{
    static const std::vector<Drawn> drawn = DrawEveryLanguage();
    return drawn;
}

std::string Describe(const Drawn& d)
{
    const QRectF& ink = d.text.ink;
    return QStringLiteral("%1 %2 at %3x: \"%4\" in %5, its letters at x %6-%7, y %8-%9")
        .arg(d.language)
        .arg(d.number)
        .arg(d.ratio)
        .arg(d.text.text, d.text.family)
        .arg(ink.left())
        .arg(ink.right())
        .arg(ink.top())
        .arg(ink.bottom())
        .toStdString();
}

TEST(PictureWords, EveryLanguageHasEveryWord)
{
    for (const art::PictureWords& words : art::AllPictureWords()) {
        SCOPED_TRACE(words.code);
        const char* const all[] = {
            words.selectDevice,
            words.escOrCard,
            words.connectionStatus,
            words.usbConnected,
            words.escConnected,
            words.cardConnected,
            words.userSupport,
            words.firmware,
            words.escFirmware,
            words.cardFirmware,
            words.firmwareInformation,
            words.escStart,
            words.cardStart,
            words.firmwareSave,
            words.ready,
            words.finished,
            words.failed,
            words.keepUpToDate,
            words.introduction,
            words.steps[0],
            words.steps[1],
            words.steps[2],
            words.steps[3],
            words.closing,
            words.products,
            words.productSubtitles[0],
            words.productSubtitles[1],
            words.productSubtitles[2],
            words.productSubtitles[3],
            words.productPage,
            words.homePage,
            words.visitMaker,
            words.footer,
        };
        for (const char* word : all) {
            EXPECT_TRUE(word != nullptr && *word != '\0');
        }
    }
    QSet<QString> codes;
    for (const art::PictureWords& words : art::AllPictureWords()) codes.insert(QString::fromLatin1(words.code));
    EXPECT_EQ(codes, (QSet<QString>{"en", "de", "zh_CN", "zh_TW", "ja", "fr", "es", "it"}));
}

TEST(PictureWords, EveryTextLiesInsideItsFreeArea)
{
    ASSERT_FALSE(Everything().empty());
    for (const Drawn& d : Everything()) {
        SCOPED_TRACE(Describe(d));
        const QRectF room = d.text.room.adjusted(-kTolerance, -kTolerance, kTolerance, kTolerance);
        // Lettering is fitted between its box's sides; above and below it may reach into the
        // picture's margins (descenders, the outline), which the artwork test keeps clear.
        // Plain text lies wholly in its free area.
        EXPECT_GE(d.text.ink.left(), room.left());
        EXPECT_LE(d.text.ink.right(), room.right());
        if (!d.text.lettering) {
            EXPECT_GE(d.text.ink.top(), d.text.room.top());
            EXPECT_LE(d.text.ink.bottom(), d.text.room.bottom());
        }
        const art::BitmapEntry* entry = nullptr;
        for (const art::BitmapEntry& e : art::Bitmaps())
            if (e.number == d.number) entry = &e;
        ASSERT_NE(entry, nullptr);
        const QRectF shown(0, 0, entry->shownWidth, entry->shownHeight);
        EXPECT_TRUE(shown.contains(d.text.ink)) << "drawn outside the part its control shows";
    }
}

TEST(PictureWords, EveryTextIsDrawnAtALegibleSize)
{
    for (const Drawn& d : Everything()) {
        SCOPED_TRACE(Describe(d));
        EXPECT_GE(d.text.letterHeight, kLegible * d.text.boxHeight - 1e-6) << "shrunk below legibility";
        EXPECT_GE(d.text.letterHeight, art::NeedsCjkFace(d.text.text) ? kSmallestIdeographs : kSmallestCapitals);
        EXPECT_GE(d.text.condense, 0.72 - 1e-6) << "squeezed below legibility";
    }
}

// A paragraph wrapped into lines keeps inside its box, its last line included.
TEST(PictureWords, ParagraphsKeepInsideTheirBoxes)
{
    int paragraphs = 0;
    for (const Drawn& d : Everything()) {
        if (!d.text.wrapped) continue;
        SCOPED_TRACE(Describe(d));
        ++paragraphs;
        EXPECT_LE(d.text.ink.bottom(), d.text.room.bottom() + kTolerance);
    }
    // The introduction, four steps and the closing words, in eight languages at two ratios.
    EXPECT_EQ(paragraphs, 6 * 8 * 2);
}

TEST(PictureWords, EveryCharacterIsInItsFace)
{
    for (const Drawn& d : Everything()) {
        SCOPED_TRACE(Describe(d));
        QFont font(d.text.family);
        font.setPixelSize(20);
        const QRawFont raw = QRawFont::fromFont(font);
        ASSERT_TRUE(raw.isValid());
        ASSERT_EQ(raw.familyName(), d.text.family) << "the face is not the one asked for";
        for (const uint c : d.text.text.toUcs4()) {
            // The small arrow after a link's words is the one sign the English pictures have
            // always taken from the fallback face (DejaVu Sans, fonts-dejavu-core).
            if (QChar::isSpace(c) || c == 0x25B8) continue;
            EXPECT_TRUE(raw.supportsCharacter(c))
                << "U+" << std::hex << c << " is not in " << d.text.family.toStdString();
        }
    }
}

}  // namespace

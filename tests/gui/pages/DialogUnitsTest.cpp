// Dialog units: rounding, rectangles, and the template fonts' base units as Qt resolves them.
#include <gtest/gtest.h>

#include <QFontInfo>

#include "app/CAboutDlg.h"
#include "ui/pages/DialogUnits.h"

namespace {

TEST(DialogUnits, MulDivRoundsHalvesAwayFromZero)
{
    struct Case {
        int a, b, c, expected;
    };
    // 7 * 6 / 4 is 10.5 and gives 11, and -7 gives -11, so a half moves away from zero on both
    // sides. A zero divisor gives -1 instead of a division fault.
    for (const Case& c :
         {Case{7, 6, 4, 11}, Case{5, 6, 4, 8}, Case{1, 13, 8, 2}, Case{3, 13, 8, 5}, Case{-7, 6, 4, -11},
          Case{8, 96, 72, 11}, Case{9, 96, 72, 12}, Case{85, 96, 720, 11}, Case{200, 96, 720, 27}, Case{1, 1, 0, -1}})
        EXPECT_EQ(MulDiv(c.a, c.b, c.c), c.expected) << c.a << "*" << c.b << "/" << c.c;
}

TEST(DialogUnits, RectangleEdgesAreConvertedOneByOne)
{
    const DialogBaseUnits units{6, 13};
    // The left edge is 10.5 rounded to 11 and the right edge (7 + 555) * 6 / 4 = 843, so the width
    // is 832; converting 555 by itself would give 833. QRect's second corner is inclusive, hence
    // the - 1.
    EXPECT_EQ(MapDialogRect(units, 7, 7, 555, 285), QRect(QPoint(11, 11), QPoint(843 - 1, 475 - 1)));
    EXPECT_EQ(MapDialogRect(units, 0, 0, 190, 65).size(), QSize(285, 106));
}

TEST(DialogUnits, TemplateFontsAreSizedForNinetySixDpiAndMeasured)
{
    const QFont small = TemplateFont(QStringLiteral("MS Shell Dlg"), 8);
    const QFont large = TemplateFont(QStringLiteral("MS Shell Dlg"), 9);
    // 8 * 96 / 72 is 10.67, rounded to 11; 9 points give exactly 12.
    EXPECT_EQ(small.pixelSize(), 11);
    EXPECT_EQ(large.pixelSize(), 12);
    const DialogBaseUnits a = BaseUnitsOf(small);
    const DialogBaseUnits b = BaseUnitsOf(large);
    // Plausible for any sans-serif face the system substitutes.
    EXPECT_GE(a.cx, 5);
    EXPECT_LE(a.cx, 8);
    EXPECT_GE(a.cy, 11);
    EXPECT_LE(a.cy, 16);
    EXPECT_GE(b.cx, a.cx);
    EXPECT_GE(b.cy, a.cy);
    RecordProperty("MsShellDlg8",
                   (QFontInfo(small).family() + QStringLiteral(" %1x%2").arg(a.cx).arg(a.cy)).toStdString());
    RecordProperty("MsShellDlg9",
                   (QFontInfo(large).family() + QStringLiteral(" %1x%2").arg(b.cx).arg(b.cy)).toStdString());

    // The About box is 190 x 65 units of its 9-point font.
    CAboutDlg about;
    EXPECT_EQ(about.size(), MapDialogRect(b, 0, 0, 190, 65).size());
}

}  // namespace

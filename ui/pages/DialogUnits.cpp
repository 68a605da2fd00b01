#include "ui/pages/DialogUnits.h"

#include <QFontMetrics>
#include <cstdint>

int MulDiv(int a, int b, int c)
{
    if (c == 0) return -1;
    const std::int64_t product = static_cast<std::int64_t>(a) * b;
    const std::int64_t half = (c < 0 ? -c : c) / 2;
    const bool negative = (product < 0) != (c < 0);
    const std::int64_t magnitude = ((product < 0 ? -product : product) + half) / (c < 0 ? -c : c);
    return static_cast<int>(negative ? -magnitude : magnitude);
}

QFont TemplateFont(const QString& face, int points)
{
    QFont font(face);
    font.setPixelSize(MulDiv(points, 96, 72));
    return font;
}

DialogBaseUnits BaseUnitsOf(const QFont& font)
{
    const QFontMetrics metrics(font);
    const int width = metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    // A width of 338 gives 13, then (13 + 1) / 2 = 7.
    return DialogBaseUnits{(width / 26 + 1) / 2, metrics.height()};
}

QRect MapDialogRect(const DialogBaseUnits& units, int x, int y, int width, int height)
{
    const int left = MulDiv(x, units.cx, 4);
    const int top = MulDiv(y, units.cy, 8);
    // Edges are rounded, not sizes, so rectangles that touch in dialog units also touch in pixels.
    const int right = MulDiv(x + width, units.cx, 4);
    const int bottom = MulDiv(y + height, units.cy, 8);
    return QRect(left, top, right - left, bottom - top);
}

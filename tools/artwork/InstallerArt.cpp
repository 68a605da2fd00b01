// The Windows installer's two pictures, in the window's own look: the tall one beside the
// welcome and finish pages, and the small one in the top corner of every other page. Both
// carry only the product's names, so one drawing serves every language of the wizard.
#include "Artwork.h"
#include "Paint.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>

namespace art {
namespace {

// "USB LINK" spaced out, centred on `centreX` with its capitals' middle on row `centreY`.
void SpacedCaption(QPainter& p, const QString& text, double centreX, double centreY, double pixelSize, double spacing,
                   const QColor& colour)
{
    QFont font = Font(kSans, pixelSize, true);
    font.setLetterSpacing(QFont::AbsoluteSpacing, spacing);
    const QFontMetricsF metrics(font);
    const double width = metrics.horizontalAdvance(text) - spacing;
    const double baseline = std::round(centreY + LetterHeight(font, text) / 2.0);
    p.save();
    p.setFont(font);
    p.setPen(colour);
    p.drawText(QPointF(centreX - width / 2.0, baseline), text);
    p.restore();
}

Lettering LogoLettering(double outline)
{
    Lettering style = RacingOrange();
    style.slant = 0.24;
    style.outlineWidth = outline;
    style.shadow = QColor(110, 0, 0);
    return style;
}

// A sweep of red light across the panel, thin at its ends.
void Swoosh(QPainter& p, double left, double right, double y, double rise, double thickness)
{
    QPainterPath swoosh;
    swoosh.moveTo(left, y + rise);
    swoosh.cubicTo(left + (right - left) * 0.3, y + rise * 0.2, left + (right - left) * 0.7, y - rise * 0.1, right, y);
    swoosh.cubicTo(left + (right - left) * 0.7, y + thickness, left + (right - left) * 0.3, y + rise + thickness * 0.6,
                   left, y + rise + thickness * 0.3);
    swoosh.closeSubpath();
    QLinearGradient g(left, 0, right, 0);
    g.setColorAt(0.0, QColor(140, 0, 0, 0));
    g.setColorAt(0.5, kRed);
    g.setColorAt(1.0, kOrange);
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawPath(swoosh);
    p.restore();
}

}  // namespace

QImage DrawInstallerSide()
{
    const int width = kInstallerSide.width();
    const int height = kInstallerSide.height();
    QImage image = NewRgb(width, height);
    QPainter p(&image);
    Prepare(p);
    QLinearGradient back(0, 0, 0, height);
    back.setColorAt(0.0, QColor(44, 40, 40));
    back.setColorAt(0.45, QColor(14, 12, 12));
    back.setColorAt(1.0, QColor(0, 0, 0));
    p.fillRect(QRectF(0, 0, width, height), back);
    // A faint red glow behind the icon.
    QRadialGradient glow(width / 2.0, 86, 90);
    glow.setColorAt(0.0, QColor(150, 20, 14, 90));
    glow.setColorAt(1.0, QColor(150, 20, 14, 0));
    p.fillRect(QRectF(0, 0, width, 200), glow);

    const int iconSize = 112;
    p.drawImage(QPointF((width - iconSize) / 2.0, 30), DrawIcon(iconSize));

    const QRectF letters =
        DrawLettering(p, QStringLiteral("VELDO"), QRectF(16, 164, width - 32, 32), LogoLettering(2.0));
    Swoosh(p, 14, width - 12, letters.bottom() + 5, 4, 2.2);
    SpacedCaption(p, QStringLiteral("USB LINK"), width / 2.0, letters.bottom() + 20, 10, 3.0, QColor(190, 190, 190));

    // The maker at the foot, between two red rules.
    SpacedCaption(p, QStringLiteral("DRAVOLEN RACING"), width / 2.0, height - 24, 8, 1.6, QColor(160, 160, 160));
    FadedLine(p, 18, width - 18, height - 36, 1, QColor(160, 18, 18), 30);
    FadedLine(p, 18, width - 18, height - 13, 1, QColor(160, 18, 18), 30);

    // The panel's right edge, against the page's text.
    p.fillRect(QRectF(width - 2, 0, 2, height), kDarkRed);
    return image;
}

QImage DrawInstallerHeader()
{
    const int width = kInstallerHeader.width();
    const int height = kInstallerHeader.height();
    QImage image = NewRgb(width, height);
    image.fill(Qt::white);  // the header's own background around the badge
    QPainter p(&image);
    Prepare(p);
    const QRectF badge(3.5, 4.5, width - 7, height - 9);
    QLinearGradient back(badge.topLeft(), badge.bottomLeft());
    back.setColorAt(0.0, QColor(48, 44, 44));
    back.setColorAt(0.5, QColor(14, 12, 12));
    back.setColorAt(1.0, QColor(0, 0, 0));
    p.setBrush(back);
    p.setPen(QPen(QColor(200, 24, 20), 1.5));
    p.drawRoundedRect(badge, 8, 8);

    const int iconSize = 36;
    p.drawImage(QPointF(badge.left() + 6, badge.center().y() - iconSize / 2.0), DrawIcon(iconSize));
    const double textLeft = badge.left() + 6 + iconSize + 6;
    const QRectF letters = DrawLettering(p, QStringLiteral("VELDO"),
                                         QRectF(textLeft, 11, badge.right() - 8 - textLeft, 19), LogoLettering(1.4));
    FadedLine(p, textLeft, badge.right() - 8, std::round(letters.bottom() + 3), 1, kRed, 12);
    SpacedCaption(p, QStringLiteral("USB LINK"), (textLeft + badge.right() - 8) / 2.0, letters.bottom() + 11, 8, 2.0,
                  QColor(190, 190, 190));
    return image;
}

}  // namespace art

#include "Artwork.h"

#include "Paint.h"
#include "PictureWords.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QRadialGradient>

#include <cmath>

namespace art {
namespace {

// The shown part starts at the picture's top left corner, so whatever is not shown lies at the
// right and the bottom. Picture 162 is 650 pixels wide, for example, and shows its first 600.
QRectF Shown(const BitmapEntry& e)
{
    return QRectF(0, 0, e.shownWidth, e.shownHeight);
}

// Text drawn with its capitals centred on row `centreY`, starting at `x` (or ending
// there when `alignRight`), in the face for its language. Words of the current language
// name the free area they must lie in, `room`, and are reported with it.
void TextAtCentre(QPainter& p, const QString& text, double x, double centreY, const QFont& latinFont,
                  const QColor& colour, bool alignRight = false, const QRectF& room = QRectF())
{
    const QFont font = FontFor(latinFont, text);
    const QFontMetricsF metrics(font);
    const double capHeight = LetterHeight(font, text);
    double baseline = std::round(centreY + capHeight / 2.0);
    if (NeedsCjkFace(text)) {
        // Ideographs reach a little below the baseline, kana marks above them: the middle of
        // the words' ink goes on the row.
        QPainterPath ink;
        ink.addText(0, 0, font, text);
        baseline = std::round(centreY - ink.boundingRect().center().y());
    }
    const double left = alignRight ? x - metrics.horizontalAdvance(text) : x;
    p.save();
    p.setFont(font);
    p.setPen(colour);
    p.drawText(QPointF(left, baseline), text);
    p.restore();
    if (room.isValid()) {
        QPainterPath outline;
        outline.addText(left, baseline, font, text);
        const QRectF ink = outline.boundingRect();
        ReportText({text, font.family(), room, ink, capHeight, capHeight});
    }
}

// The free area of a picture's shown part, `margin` pixels inside its edges.
QRectF Room(const BitmapEntry& e, double margin = 1)
{
    return QRectF(margin, margin, e.shownWidth - 2 * margin, e.shownHeight - 2 * margin);
}

// ---- Left panel of the main window --------------------------------------------------------

// 133: thin dark red separator line.
QImage Separator(const BitmapEntry& e)
{
    QImage image = NewRgb(e.width, e.height);
    QPainter p(&image);
    Prepare(p);
    // Three touching rows, a bright one between two dark ones, make the line look soft. The rows
    // above and below them keep the image's background.
    FadedLine(p, 0, e.shownWidth, 1, 1, QColor(70, 0, 0), 40);
    FadedLine(p, 0, e.shownWidth, 2, 1, QColor(160, 18, 18), 40);
    FadedLine(p, 0, e.shownWidth, 3, 1, QColor(70, 0, 0), 40);
    return image;
}

// Slanted speed stripes ending at `right`, from top `y` with `height`; `unit` scales their length.
void SpeedStripes(QPainter& p, double right, double y, double height, int count, double unit)
{
    p.save();
    p.setPen(Qt::NoPen);
    // `count` stripes and the `count` - 1 gaps between them are equally high, so the last stripe
    // ends exactly at `y` + `height`. Three stripes in 19 pixels give bars of 19 / 5 = 3.8.
    const double bar = height / (count * 2 - 1);
    for (int i = 0; i < count; ++i) {
        const double top = y + i * 2 * bar;
        // Each stripe is 9 units longer than the one above it: 14, 23 and 32 for three stripes.
        // All of them end at `right`, so only the left ends are staggered.
        const double length = (14 + 9 * i) * unit;
        // The top edge is shifted right by 0.4 of the bar's height. It therefore reaches slightly
        // past `right`, which is where the bottom edge ends.
        const double slant = bar * 0.4;
        QPainterPath stripe;
        stripe.moveTo(right - length + slant, top);
        stripe.lineTo(right + slant, top);
        stripe.lineTo(right, top + bar);
        stripe.lineTo(right - length, top + bar);
        stripe.closeSubpath();
        // The gradient runs along this stripe's own length, from transparent at the left to full
        // colour at `right`. It has to be built inside the loop because the lengths differ.
        QLinearGradient g(right - length, 0, right, 0);
        g.setColorAt(0.0, QColor(120, 0, 0, 0));
        g.setColorAt(1.0, i == 1 ? kOrange : kRed);
        p.setBrush(g);
        p.drawPath(stripe);
    }
    p.restore();
}

// 134: product-family logo VELDO.
QImage FamilyLogo(const BitmapEntry& e)
{
    QImage image = NewRgb(e.width, e.height);
    QPainter p(&image);
    Prepare(p);
    Lettering style = RacingOrange();
    style.slant = 0.24;
    style.outlineWidth = 2.0;
    style.shadow = QColor(110, 0, 0);
    // The returned rectangle tells where the letters really lie, which need not be the left edge
    // of the box. The stripes are placed from it and so end 2 pixels before the first letter.
    const QRectF letters = DrawLettering(p, QStringLiteral("VELDO"), QRectF(40, 5, 126, 28), style);
    SpeedStripes(p, letters.left() - 2, 9, 19, 3, 1.0);
    // Swoosh under the name.
    QPainterPath swoosh;
    // One curve runs along the upper edge to the tip at (166, 36) and the second comes back just
    // below it. The shape is 2 pixels thick at the left end and runs to a point at the right.
    swoosh.moveTo(28, 40);
    swoosh.cubicTo(70, 35, 120, 34, 166, 36);
    swoosh.cubicTo(120, 37, 70, 39, 28, 42);
    swoosh.closeSubpath();
    QLinearGradient g(28, 0, 166, 0);
    g.setColorAt(0.0, QColor(140, 0, 0, 0));
    g.setColorAt(0.5, kRed);
    g.setColorAt(1.0, kOrange);
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawPath(swoosh);
    QFont small = Font(kSans, 8, true);
    small.setLetterSpacing(QFont::AbsoluteSpacing, 2.0);
    // Right-aligned to column 166, where the swoosh and the lettering box end too.
    TextAtCentre(p, QStringLiteral("USB LINK"), 166, 45.5, small, QColor(170, 170, 170), true);
    return image;
}

// 135: maker's logo Dravolen Racing.
QImage MakerLogo(const BitmapEntry& e)
{
    QImage image = NewRgb(e.width, e.height);
    QPainter p(&image);
    Prepare(p);
    Lettering style = RacingOrange();
    style.slant = 0.22;
    style.outlineWidth = 1.8;
    style.shadow = QColor(110, 0, 0);
    // A red chevron in front of the name.
    QPainterPath chevron;
    // The chevron spans rows 10 to 32, the same rows as the box for the name, with its point at
    // mid height, row 21. A change to one needs the same change to the other.
    chevron.moveTo(6, 10);
    chevron.lineTo(16, 10);
    chevron.lineTo(24, 21);
    chevron.lineTo(14, 32);
    chevron.lineTo(4, 32);
    chevron.lineTo(12, 21);
    chevron.closeSubpath();
    QLinearGradient cg(0, 10, 0, 32);
    cg.setColorAt(0, kOrange);
    cg.setColorAt(1, kRed);
    p.setPen(QPen(QColor(60, 0, 0), 1.0));
    p.setBrush(cg);
    p.drawPath(chevron);
    DrawLettering(p, QStringLiteral("DRAVOLEN"), QRectF(28, 10, 128, 22), style);
    // RACING, spaced out between two red rules.
    QFont racing = Font(kSans, 11, true, true);
    racing.setLetterSpacing(QFont::AbsoluteSpacing, 4.0);
    const QFontMetricsF metrics(racing);
    const QString word = QStringLiteral("RACING");
    // The advance counts 4 pixels of spacing after the G as well. They are taken off so that the
    // visible word is measured, both for placing it and for starting the right-hand rule.
    const double width = metrics.horizontalAdvance(word) - 4.0;
    // The word sits 4 pixels right of the picture's middle, and both rules follow it at a distance
    // of 8. With a word 80 wide in the 160 pixel picture, it starts at 44, the left rule runs from
    // 8 to 36 and the right one from 132 to 154.
    const double left = (e.width - width) / 2.0 + 4;
    TextAtCentre(p, word, left, 47.5, racing, kLightGrey);
    FadedLine(p, 8, left - 8, 47, 2, kRed, 24);
    FadedLine(p, left + width + 8, e.width - 6, 47, 2, kRed, 24);
    return image;
}

// 137 / 155: the prompt to choose a device, bright (orange) or dim (grey).
QImage Prompt(const BitmapEntry& e, bool bright)
{
    QImage image = NewRgb(e.width, e.height);
    QPainter p(&image);
    Prepare(p);
    Lettering style =
        bright ? RacingOrange() : Gradient(QColor(200, 200, 200), QColor(120, 120, 120), QColor(20, 20, 20));
    style.outlineWidth = 1.4;
    style.slant = 0.18;
    DrawLettering(p, W(Words().selectDevice), QRectF(6, 6, 148, 15), style);
    const QColor secondLine = bright ? kOrange : QColor(140, 140, 140);
    const QString text = W(Words().escOrCard);
    const QFont font = FontFor(Font(kSans, 11, true), text);
    const double width = QFontMetricsF(font).horizontalAdvance(text);
    TextAtCentre(p, text, (e.width - width) / 2.0, 33.5, font, secondLine, false, Room(e));
    return image;
}

QImage PromptBright(const BitmapEntry& e)
{
    return Prompt(e, true);
}
QImage PromptDim(const BitmapEntry& e)
{
    return Prompt(e, false);
}

// 138 / 139: lamp discs, red (off) and yellow (on), with a soft highlight.
QImage Lamp(const BitmapEntry& e, bool on)
{
    QImage image = NewRgb(e.width, e.height);
    QPainter p(&image);
    Prepare(p);
    const QPointF centre(e.width / 2.0, e.height / 2.0);
    const double radius = 9.5;
    const QColor light = on ? QColor(255, 255, 205) : QColor(255, 120, 96);
    const QColor body = on ? QColor(255, 212, 0) : QColor(220, 26, 18);
    const QColor rim = on ? QColor(176, 112, 0) : QColor(96, 0, 0);
    // The halo goes first so that the disc covers its middle. Its radius is 12.5 and it starts to
    // fade at 0.70 of that, 8.75, which is just inside the disc's edge at 9.5, so no gap shows
    // between lamp and glow.
    if (on) {
        // A halo around a lit lamp.
        QRadialGradient halo(centre, radius + 3.0);
        halo.setColorAt(0.70, QColor(255, 200, 0, 150));
        halo.setColorAt(1.0, QColor(255, 160, 0, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(halo);
        p.drawEllipse(centre, radius + 3.0, radius + 3.0);
    }
    // The third argument moves the focal point up and to the left, so the light colour is
    // brightest there and the disc looks like a lit ball. The offset is about 3.9 pixels, well
    // within the radius.
    QRadialGradient g(centre, radius, centre + QPointF(-2.5, -3.0));
    g.setColorAt(0.0, light);
    g.setColorAt(0.45, body);
    g.setColorAt(0.88, body.darker(125));
    g.setColorAt(1.0, rim);
    p.setBrush(g);
    p.setPen(QPen(rim.darker(150), 1.0));
    p.drawEllipse(centre, radius, radius);
    // Glassy highlight at the upper left.
    QRadialGradient shine(centre + QPointF(-3.2, -4.0), 4.0);
    shine.setColorAt(0.0, QColor(255, 255, 255, 220));
    shine.setColorAt(1.0, QColor(255, 255, 255, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(shine);
    // The ellipse is 4 wide but only 3 high from its centre, while the gradient fades over 4 in
    // every direction. The highlight thus vanishes at its sides and keeps a faint edge at top and
    // bottom.
    p.drawEllipse(centre + QPointF(-3.2, -4.0), 4.0, 3.0);
    return image;
}

QImage LampOff(const BitmapEntry& e)
{
    return Lamp(e, false);
}
QImage LampOn(const BitmapEntry& e)
{
    return Lamp(e, true);
}

// 140: heading of the lamps.
QImage LampHeading(const BitmapEntry& e)
{
    QImage image = NewRgb(e.width, e.height);
    QPainter p(&image);
    Prepare(p);
    QFont font = Font(kSans, 11, true);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.3);
    const QString text = W(Words().connectionStatus);
    // The picture's 12 rows, the outermost kept clear, hold ideographs of 10 pixels in their middle.
    const bool ideographs = NeedsCjkFace(text);
    font = ideographs ? FontFor(Font(kSans, 9, true), text) : font;
    const double width = QFontMetricsF(font).horizontalAdvance(text);
    TextAtCentre(p, text, (e.width - width) / 2.0, ideographs ? 6 : 5.5, font, kOrange, false, Room(e));
    return image;
}

// 141: the labels of the three lamps. The lamps stand 30 pixels apart and the label
// picture starts 10 pixels below the first lamp's top, so the rows sit on the lamps'
// centres: 2, 32 and 62 pixels from the picture's top (the first one moved down to fit).
QImage LampLabels(const BitmapEntry& e)
{
    QImage image = NewRgb(e.width, e.height);
    QPainter p(&image);
    Prepare(p);
    const QFont latin = Font(kSans, 12, true);
    // Ideographs, taller than capitals, are no larger than the Latin font and their first row
    // one pixel lower still.
    const bool ideographs = NeedsCjkFace(W(Words().usbConnected));
    const QFont font = ideographs ? FontFor(Font(kSans, 11, true), W(Words().usbConnected)) : latin;
    TextAtCentre(p, W(Words().usbConnected), 2, ideographs ? 7 : 6, font, kLightGrey, false, Room(e));
    TextAtCentre(p, W(Words().escConnected), 2, 32, font, kLightGrey, false, Room(e));
    TextAtCentre(p, W(Words().cardConnected), 2, 61, font, kLightGrey, false, Room(e));
    return image;
}

// ---- Page selectors ---------------------------------------------------------------------

enum class SelectorLook { Normal, Pressed, Hover };

// Paints one page selector: an arrow and the words beside it. The look decides the colours, the
// outline and whether there is a glow, while the positions stay the same, so the words and arrow
// do not jump when one look replaces another.
QImage Selector(const BitmapEntry& e, const QString& words, SelectorLook look)
{
    QImage image = NewRgb(e.width, e.height);
    QPainter p(&image);
    Prepare(p);
    // The control is 25 pixels high: everything sits in the picture's top 25 rows.
    const double middle = 12.5;
    Lettering style;
    QColor marker;
    // Each look must set both `style` and `marker`. There is no default branch, so a new look
    // needs its own case here.
    switch (look) {
    case SelectorLook::Normal:
        style = Gradient(QColor(196, 196, 196), QColor(112, 112, 112), QColor(0, 0, 0));
        marker = QColor(90, 90, 90);
        break;
    case SelectorLook::Pressed:
        style = Gradient(QColor(255, 84, 60), QColor(186, 12, 10), QColor(40, 0, 0));
        marker = kRed;
        break;
    case SelectorLook::Hover:
        style = Gradient(QColor(255, 176, 140), QColor(255, 56, 36), QColor(70, 0, 0));
        marker = QColor(255, 80, 50);
        break;
    }
    style.slant = 0.2;
    // The hover look has no outline because the glow already sets the letters off from the
    // background.
    style.outlineWidth = look == SelectorLook::Hover ? 0.0 : 1.2;
    const QRectF box(22, middle - 6.5, 126, 13);
    // FitText only builds the outline of the words and paints nothing. That is why it is used here
    // in place of DrawLettering: the glow needs the shape before the letters are painted.
    const QPainterPath path = FitText(words, box, style, Qt::AlignLeft);
    QPainterPath arrow;
    arrow.moveTo(8, middle - 6);
    arrow.lineTo(13, middle - 6);
    arrow.lineTo(17, middle);
    arrow.lineTo(13, middle + 6);
    arrow.lineTo(8, middle + 6);
    arrow.lineTo(12, middle);
    arrow.closeSubpath();
    if (look == SelectorLook::Hover) {
        // A copy, because `path` must go on holding the words alone. They are painted with the
        // lettering style, the arrow with the flat marker colour.
        QPainterPath both = path;
        both.addPath(arrow);
        // The glow stays inside the 25 rows that the control shows.
        p.save();
        // The entries of the selectors show 25 of 38 rows, so the clip cuts the glow off at row
        // 25. It is lifted again before the arrow and the words are drawn.
        p.setClipRect(Shown(e));
        PaintGlow(p, both, QColor(255, 24, 8), 2, 1.5, 1.2);
        p.restore();
    }
    // Arrow and words come after the glow, which would otherwise lie over them and tint them.
    p.setPen(Qt::NoPen);
    p.setBrush(marker);
    p.drawPath(arrow);
    PaintLettering(p, path, style);
    return image;
}

QImage SupportNormal(const BitmapEntry& e)
{
    return Selector(e, W(Words().userSupport), SelectorLook::Normal);
}
QImage SupportPressed(const BitmapEntry& e)
{
    return Selector(e, W(Words().userSupport), SelectorLook::Pressed);
}
QImage SupportHover(const BitmapEntry& e)
{
    return Selector(e, W(Words().userSupport), SelectorLook::Hover);
}
QImage FirmwareNormal(const BitmapEntry& e)
{
    return Selector(e, W(Words().firmware), SelectorLook::Normal);
}
QImage FirmwarePressed(const BitmapEntry& e)
{
    return Selector(e, W(Words().firmware), SelectorLook::Pressed);
}
QImage FirmwareHover(const BitmapEntry& e)
{
    return Selector(e, W(Words().firmware), SelectorLook::Hover);
}

// ---- ESC setup page -----------------------------------------------------------------------

// 159: names of the ESC settings, white, right-aligned, evenly spaced.
QImage SettingNames(const BitmapEntry& e)
{
    QImage image = NewRgb(e.width, e.height);
    QPainter p(&image);
    Prepare(p);
    static const char* const names[] = {"BEC Voltage", "Boost Timing",  "Boost Start RPM", "Boost End RPM",
                                        "Boost ACC",   "Turbo Timing",  "Turbo Slope",     "Lipo Cells",
                                        "Turbo Delay", "BT Soft Power", "BT Soft TH Range"};
    const int count = static_cast<int>(std::size(names));
    const QFont font = Font(kSans, 16, true);
    const double pitch = static_cast<double>(e.height) / count;
    for (int i = 0; i < count; ++i) {
        const double centre = (i + 0.5) * pitch;
        TextAtCentre(p, QString::fromLatin1(names[i]), e.width - 10, centre, font, QColor(255, 255, 255), true);
        FadedLine(p, 60, e.width - 10, std::round(centre + 14), 1, QColor(90, 10, 10), 50);
    }
    return image;
}

// ---- Firmware update page -----------------------------------------------------------------

// 162 / 163: black fields with a thin rounded frame, its top edge `top` rows down.
QImage Frame(const BitmapEntry& e, const QColor& colour, double top)
{
    QImage image = NewRgb(e.width, e.height);
    QPainter p(&image);
    Prepare(p);
    // The inset of 1.5 keeps the whole 1.3 pixel stroke inside the shown part. The frame follows
    // the shown width, so in picture 162 its right side is at 598.5 although the picture goes on
    // to 650.
    const QRectF outer = Shown(e).adjusted(1.5, top, -1.5, -1.5);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(colour, 1.3));
    p.drawRoundedRect(outer, 14, 14);
    // A fainter second line runs 2 pixels inside the first. Its corner radius is smaller by the
    // same 2, 12 against 14, so the two curves stay parallel in the corners.
    QColor inner = colour;
    inner.setAlpha(60);
    p.setPen(QPen(inner, 1.0));
    p.drawRoundedRect(outer.adjusted(2, 2, -2, -2), 12, 12);
    return image;
}

QImage SectionsFrame(const BitmapEntry& e)
{
    return Frame(e, QColor(200, 24, 20), 1.5);
}
// The information pane's frame stands at the page's top edge, and the page lies 10 pixels
// above the top of its page area: its first 10 rows are never seen, so the frame starts below them.
QImage InfoFrame(const BitmapEntry& e)
{
    return Frame(e, QColor(128, 10, 10), 12.5);
}

// Section titles in racing lettering, centred in the picture and kept inside the shown part.
QImage Title(const BitmapEntry& e, const QString& words)
{
    QImage image = NewRgb(e.width, e.height);
    QPainter p(&image);
    Prepare(p);
    // Both section titles share one letter height, the one that fits the longer title.
    const double capHeight = 15;
    const double halfWidth = std::min(e.width / 2.0, static_cast<double>(e.shownWidth) - e.width / 2.0) - 6;
    Lettering style = RacingOrange();
    style.shadow = QColor(110, 0, 0);
    DrawLettering(p, words,
                  QRectF(e.width / 2.0 - halfWidth, e.shownHeight / 2.0 - capHeight / 2.0, 2 * halfWidth, capHeight),
                  style);
    return image;
}

QImage EscTitle(const BitmapEntry& e)
{
    return Title(e, W(Words().escFirmware));
}
QImage CardTitle(const BitmapEntry& e)
{
    return Title(e, W(Words().cardFirmware));
}

// 180: title of the information pane, with a red underline.
QImage InfoTitle(const BitmapEntry& e)
{
    QImage image = NewRgb(e.width, e.height);
    QPainter p(&image);
    Prepare(p);
    Lettering style = RacingOrange();
    style.shadow = QColor(110, 0, 0);
    const QRectF letters = DrawLettering(p, W(Words().firmwareInformation), QRectF(6, 8, e.shownWidth - 12, 16), style);
    FadedLine(p, 0, e.shownWidth, std::round(letters.bottom() + 4), 2, kRed, 50);
    FadedLine(p, 0, e.shownWidth, std::round(letters.bottom() + 6), 1, QColor(110, 0, 0), 50);
    return image;
}

// 167: thin dark red line.
QImage SectionLine(const BitmapEntry& e)
{
    QImage image = NewRgb(e.width, e.height);
    QPainter p(&image);
    Prepare(p);
    // Placed by the shown part, 420 by 10 pixels, and not by the larger picture of 452 by 19. The
    // two touching rows sit in the middle of the shown height.
    FadedLine(p, 0, e.shownWidth, 4, 1, QColor(140, 14, 14), 70);
    FadedLine(p, 0, e.shownWidth, 5, 1, QColor(60, 0, 0), 70);
    return image;
}

// The face shared by the start areas and the result pictures. Those pictures differ in full size,
// but each shows 150 by 75, so the face is 147 by 72 in all of them and stays in place when one
// picture follows another.
QRectF FaceRect(const BitmapEntry& e)
{
    return Shown(e).adjusted(1.5, 1.5, -1.5, -1.5);
}

// 169 / 168: start areas, yellow words on a rounded face.
QImage StartArea(const BitmapEntry& e, const QString& device)
{
    QImage image = NewRgb(e.width, e.height);
    QPainter p(&image);
    Prepare(p);
    const QRectF face = FaceRect(e);
    RoundedFace(p, face, 10, QColor(150, 14, 12));
    Lettering style = Gradient(QColor(255, 240, 120), QColor(255, 178, 0), QColor(70, 30, 0));
    style.slant = 0.16;
    style.outlineWidth = 1.2;
    DrawLettering(p, device, QRectF(face.left() + 10, face.top() + 13, face.width() - 20, 13), style);
    DrawLettering(p, W(Words().firmwareSave), QRectF(face.left() + 10, face.top() + 44, face.width() - 20, 13), style);
    FadedLine(p, face.left() + 14, face.right() - 14, face.top() + 35, 1, QColor(150, 14, 12), 30);
    return image;
}

QImage EscStart(const BitmapEntry& e)
{
    return StartArea(e, W(Words().escStart));
}
QImage CardStart(const BitmapEntry& e)
{
    return StartArea(e, W(Words().cardStart));
}

// 178 / 183 / 182 / 179: result faces and the plain progress skin.
QImage ResultFace(const BitmapEntry& e, const QString& word)
{
    QImage image = NewRgb(e.width, e.height);
    QPainter p(&image);
    Prepare(p);
    const QRectF face = FaceRect(e);
    RoundedFace(p, face, 10, QColor(150, 14, 12));
    // The progress skin passes a null string, which counts as empty, and so gets the bare face
    // with the same border as the results.
    if (!word.isEmpty()) {
        Lettering style = Gradient(QColor(255, 196, 90), QColor(240, 120, 20), QColor(60, 20, 0));
        style.family = kSans;
        style.slant = 0.14;
        style.outlineWidth = 1.4;
        DrawLettering(p, word, QRectF(face.left() + 12, face.center().y() - 9, face.width() - 24, 18), style);
    }
    return image;
}

QImage Ready(const BitmapEntry& e)
{
    return ResultFace(e, W(Words().ready));
}
QImage Finished(const BitmapEntry& e)
{
    return ResultFace(e, W(Words().finished));
}
QImage Failed(const BitmapEntry& e)
{
    return ResultFace(e, W(Words().failed));
}
QImage ProgressSkin(const BitmapEntry& e)
{
    return ResultFace(e, QString());
}

// ---- Combo box arrow ----------------------------------------------------------------------

// 181: three frames of 21 x 20 side by side: normal, hot, pressed.
QImage ComboArrow(const BitmapEntry& e)
{
    QImage image = NewRgb(e.width, e.height);
    QPainter p(&image);
    // The width has to be a multiple of 3. The whole-number division would otherwise leave columns
    // at the right edge that no frame covers.
    const int frameWidth = e.width / 3;
    struct Look {
        QColor top, bottom, border;
        // Pixels by which the triangle moves down. Only the pressed frame uses it, with 1, so that
        // the arrow seems to give way.
        int drop;
    };
    const Look looks[3] = {
        {QColor(255, 255, 255), QColor(236, 236, 236), QColor(160, 160, 160), 0},
        {QColor(232, 244, 255), QColor(176, 214, 250), QColor(104, 152, 212), 0},
        {QColor(160, 202, 244), QColor(78, 138, 214), QColor(44, 92, 170), 1},
    };
    for (int i = 0; i < 3; ++i) {
        const QRect cell(i * frameWidth, 0, frameWidth, e.height);
        QLinearGradient g(cell.topLeft(), cell.bottomLeft());
        g.setColorAt(0, looks[i].top);
        g.setColorAt(1, looks[i].bottom);
        // Smoothing is off for the fill and the border, whose edges lie on whole pixels, and comes
        // back on for the slanted sides of the triangle. It is set in both directions on each pass
        // because the painter keeps it from one frame to the next.
        p.setRenderHint(QPainter::Antialiasing, false);
        p.fillRect(cell, g);
        // The border is the cell's outermost pixels, filled rather than stroked so that it
        // stays one picture pixel wide at every drawing ratio.
        p.fillRect(QRect(cell.left(), cell.top(), cell.width(), 1), looks[i].border);
        // QRect's bottom() and right() give the last row and column inside the cell, 19 and 20 for
        // the first frame, so these strips do not spill into the next frame.
        p.fillRect(QRect(cell.left(), cell.bottom(), cell.width(), 1), looks[i].border);
        p.fillRect(QRect(cell.left(), cell.top(), 1, cell.height()), looks[i].border);
        p.fillRect(QRect(cell.right(), cell.top(), 1, cell.height()), looks[i].border);
        p.setRenderHint(QPainter::Antialiasing, true);
        const double cx = cell.left() + frameWidth / 2.0;
        const double cy = e.height / 2.0 + looks[i].drop;
        QPainterPath triangle;
        triangle.moveTo(cx - 4.5, cy - 2.5);
        triangle.lineTo(cx + 4.5, cy - 2.5);
        triangle.lineTo(cx, cy + 2.5);
        triangle.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(40, 40, 48));
        p.drawPath(triangle);
    }
    return image;
}

}  // namespace

const std::vector<BitmapEntry>& Bitmaps()
{
    // number, width, height, shown width, shown height, look, drawing, carries words
    static const std::vector<BitmapEntry> table = {
        {133, 190, 5, 190, 5, "thin dark red separator line", Separator},
        {134, 170, 50, 170, 50, "product-family logo VELDO", FamilyLogo},
        {135, 160, 65, 160, 65, "maker's logo Dravolen Racing", MakerLogo},
        {137, 160, 46, 160, 46, "device prompt, bright orange", PromptBright, true},
        {138, 26, 24, 26, 24, "lamp off, red disc", LampOff},
        {139, 26, 24, 26, 24, "lamp on, yellow disc", LampOn},
        {140, 191, 12, 191, 12, "heading DEVICE CONNECTION STATUS", LampHeading, true},
        {141, 156, 69, 150, 69, "lamp labels", LampLabels, true},
        {145, 155, 38, 155, 25, "FIRMWARE, pressed (red)", FirmwarePressed, true},
        {146, 155, 38, 155, 25, "FIRMWARE, normal (grey)", FirmwareNormal, true},
        {147, 155, 38, 155, 25, "FIRMWARE, hover (red glow)", FirmwareHover, true},
        {148, 155, 38, 155, 25, "USER SUPPORT, pressed (red)", SupportPressed, true},
        {149, 155, 38, 155, 25, "USER SUPPORT, normal (grey)", SupportNormal, true},
        {150, 155, 38, 155, 25, "USER SUPPORT, hover (red glow)", SupportHover, true},
        {155, 160, 46, 160, 46, "device prompt, dim grey", PromptDim, true},
        {157, 972, 570, 972, 570, "support page picture", DrawSupportPage, true},
        {159, 246, 720, 246, 720, "names of the ESC settings", SettingNames},
        {162, 650, 500, 600, 500, "frame of the device sections", SectionsFrame},
        {163, 300, 560, 300, 560, "frame of the information pane", InfoFrame},
        {165, 178, 34, 178, 32, "title ESC FIRMWARE", EscTitle, true},
        {167, 452, 19, 420, 10, "thin dark red line", SectionLine},
        {168, 151, 76, 150, 75, "program card start area", CardStart, true},
        {169, 155, 79, 150, 75, "ESC start area", EscStart, true},
        {172, 288, 34, 270, 32, "title PROGRAM CARD FIRMWARE", CardTitle, true},
        {178, 151, 78, 150, 75, "result Ready", Ready, true},
        {179, 151, 78, 150, 75, "progress display skin", ProgressSkin},
        {180, 260, 40, 250, 37, "title of the information pane", InfoTitle, true},
        {181, 63, 20, 63, 20, "combo box arrow, three frames", ComboArrow},
        {182, 151, 78, 150, 75, "result Failed", Failed, true},
        {183, 151, 78, 150, 75, "result Finished", Finished, true},
    };
    return table;
}

QImage DrawIcon(int size)
{
    QImage image = NewArgb(size, size);
    QPainter p(&image);
    Prepare(p);
    const double s = size;
    // Measures are fractions of the size, so one design serves every icon: at 64 pixels the margin
    // is 2.56 and the corner radius 11.52.
    const double margin = s * 0.04;
    const QRectF square(margin, margin, s - 2 * margin, s - 2 * margin);
    const double radius = s * 0.18;
    QLinearGradient back(square.topLeft(), square.bottomLeft());
    back.setColorAt(0, QColor(48, 44, 44));
    back.setColorAt(0.5, QColor(14, 12, 12));
    back.setColorAt(1, QColor(0, 0, 0));
    p.setBrush(back);
    // The frame is never thinner than one pixel. At size 16 the fraction would give 0.56, and a
    // line that thin would turn pale.
    p.setPen(QPen(QColor(200, 24, 20), std::max(1.0, s * 0.035)));
    p.drawRoundedRect(square, radius, radius);
    Lettering style = RacingOrange();
    style.slant = 0.22;
    style.outlineWidth = std::max(1.0, s * 0.03);
    style.minCondense = 1.0;
    const QRectF box(s * 0.28, s * 0.17, s * 0.62, s * 0.58);
    // The letter is fitted first but painted later, since the stripes need its left edge and must
    // lie beneath it.
    const QPainterPath v = FitText(QStringLiteral("V"), box, style);
    // Smaller icons leave the stripes out: each bar is 0.06 of the size, about 1.9 pixels at 32
    // but less than one at 16.
    if (size >= 32) {
        // The stripes end slightly inside the letter's bounds, so the V painted afterwards can
        // overlap their ends. At size 64 the unit is 0.376 and the lengths are about 5.3, 8.7 and
        // 12.
        SpeedStripes(p, v.boundingRect().left() + s * 0.05, s * 0.3, s * 0.3, 3, s / 170.0);
    }
    PaintLettering(p, v, style);
    // The underline is kept for sizes from 48 up. At 64 it runs from about 9 to 55 on row 52 and
    // is 1.6 pixels thick.
    if (size >= 48) {
        FadedLine(p, s * 0.14, s * 0.86, std::round(s * 0.82), std::max(1.0, s * 0.025), kRed, s * 0.15);
    }
    return image;
}

}  // namespace art

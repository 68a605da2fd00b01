// The support page's picture: a heading and a text panel with two photos at the left,
// the column of four product pictures at the right (three speed controllers and the
// program card) and the home-page button near the bottom middle.
//
// The page shows the picture with its top-left corner about 10 pixels right of and 11
// pixels below the page's own corner (its place in the page template, converted from
// dialog units), and its clickable areas are fixed in page pixels: products at x 700-950,
// y 60-160 / 180-280 / 300-400 / 420-520, the home page at x 500-650, y 500-560. The
// pictures below are drawn over those areas with a margin, so that each area lies on
// its picture whatever the exact conversion gives.
#include "Artwork.h"
#include "Paint.h"
#include "PictureWords.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QRadialGradient>

#include <cmath>

namespace art {
namespace {

// Where the picture's top-left corner lies in the page, in pixels.
constexpr double kOffsetX = 10;
// Both offsets are subtracted from page coordinates to get picture coordinates, so the page point
// (700, 60) is the picture point (690, 49).
constexpr double kOffsetY = 11;
// Widens a product area on each side. The areas are 100 pixels high and start 120 apart, so a
// margin of 8 makes tiles 116 high with 4 pixels between them; at 10 the tiles would touch.
constexpr double kMargin = 8;

// A clickable area of the page (page pixels) as a rectangle of the picture, widened by `margin`.
QRectF AreaInPicture(double left, double top, double right, double bottom, double margin)
{
    // The margin moves the corner out once but adds to the size twice, since it lies on both
    // sides. The first product, 700-950 by 60-160 with margin 8, becomes left 682, top 41, width
    // 266, height 116.
    return QRectF(left - kOffsetX - margin, top - kOffsetY - margin, right - left + 2 * margin,
                  bottom - top + 2 * margin);
}

// Wrapped text goes through DrawWords, not the painter directly, so that it gets the face for its
// language and is reported with `box` as its free area. `box` must therefore be the room that is
// really free, because nothing here clips or shrinks words that need more lines.
void Paragraph(QPainter& p, const QString& text, const QRectF& box, const QFont& font, const QColor& colour)
{
    DrawWords(p, text, box, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, font, colour);
}

// Shared background of the text panel, the product tiles and the home button. The frame is centred
// on the edge of `rect`, so about 0.65 pixels of it lie outside. Pen and brush are put back
// afterwards, so callers keep their own.
void Panel(QPainter& p, const QRectF& rect, double radius, const QColor& frame)
{
    p.save();
    QLinearGradient g(rect.topLeft(), rect.bottomLeft());
    g.setColorAt(0, QColor(22, 20, 20));
    g.setColorAt(1, QColor(6, 5, 5));
    p.setBrush(g);
    p.setPen(QPen(frame, 1.3));
    p.drawRoundedRect(rect, radius, radius);
    p.restore();
}

// A speed controller seen from above: finned case, fan, label, battery and motor leads.
void DrawEsc(QPainter& p, const QRectF& r, const QColor& casing, bool fan, const QString& label)
{
    // All sizes below are fixed pixels from the edges of `r`, apart from the fan, which scales. In
    // a product tile `r` is 104 x 92, which gives a case of 68 x 76 with 18 pixels at each side
    // for the leads.
    p.save();
    const QRectF body(r.left() + 18, r.top() + 8, r.width() - 36, r.height() - 16);
    // Leads first, so the case covers their ends.
    auto lead = [&](double x0, double y0, double x1, double y1, const QColor& c, double w) {
        // Both control points sit at the middle x, one at each end's height, so a lead leaves the
        // case and reaches its end horizontally, in a soft S.
        QPainterPath path;
        path.moveTo(x0, y0);
        path.cubicTo((x0 + x1) / 2, y0, (x0 + x1) / 2, y1, x1, y1);
        // Without this an open curve would be filled with whatever brush was set before.
        p.setBrush(Qt::NoBrush);
        // The same path is stroked twice: a darker pass 1.6 wider first, then the real colour,
        // which leaves a dark edge of 0.8 pixels along each side.
        p.setPen(QPen(c.darker(170), w + 1.6, Qt::SolidLine, Qt::RoundCap));
        p.drawPath(path);
        p.setPen(QPen(c, w, Qt::SolidLine, Qt::RoundCap));
        p.drawPath(path);
    };
    const double midY = body.center().y();
    // Every lead starts 4 pixels inside the case, and its round cap is hidden when the case is
    // painted over it. Battery and signal leads go left, the three motor leads go right and spread
    // apart by 4 pixels at the outer ends.
    lead(body.left() + 4, midY - 9, r.left() + 2, midY - 14, QColor(200, 30, 30), 4);
    lead(body.left() + 4, midY + 1, r.left() + 2, midY + 2, QColor(50, 50, 54), 4);
    lead(body.left() + 4, body.bottom() - 6, r.left() + 4, r.bottom() - 2, QColor(220, 220, 220), 1.6);
    lead(body.right() - 4, midY - 12, r.right() - 2, midY - 16, QColor(40, 90, 200), 3.4);
    lead(body.right() - 4, midY, r.right() - 2, midY, QColor(230, 200, 30), 3.4);
    lead(body.right() - 4, midY + 12, r.right() - 2, midY + 16, QColor(230, 120, 20), 3.4);
    // Case.
    QLinearGradient g(body.topLeft(), body.bottomRight());
    g.setColorAt(0, casing.lighter(150));
    g.setColorAt(0.5, casing);
    g.setColorAt(1, casing.darker(180));
    p.setBrush(g);
    p.setPen(QPen(casing.darker(250), 1.2));
    p.drawRoundedRect(body, 5, 5);
    // Heat-sink fins.
    p.setPen(QPen(casing.darker(200), 1.4));
    // Two rows of short fins, 5 pixels apart, along the top and bottom edges. In a 76 pixel high
    // case they end 12 pixels from each edge, clear of the fan, which spans about 17.6 to 58.4.
    for (double x = body.left() + 6; x < body.right() - 4; x += 5) {
        p.drawLine(QPointF(x, body.top() + 4), QPointF(x, body.top() + 12));
        p.drawLine(QPointF(x, body.bottom() - 12), QPointF(x, body.bottom() - 4));
    }
    const QPointF centre = body.center();
    if (fan) {
        // The smaller side sets the radius, so the fan fits a case of any proportion: a 68 x 76
        // case gives 20.4. Only this branch ignores `label`; the name then shows just in the
        // tile's text.
        const double fr = std::min(body.width(), body.height()) * 0.30;
        p.setPen(QPen(QColor(10, 10, 10), 1.2));
        p.setBrush(QColor(30, 30, 32));
        p.drawEllipse(centre, fr, fr);
        p.setBrush(QColor(70, 70, 76));
        for (int i = 0; i < 7; ++i) {
            // Each blade is drawn pointing right from the origin and turned by a seventh of a
            // circle. Saving and restoring per blade keeps the turns from adding up and brings the
            // coordinates back for the hub.
            p.save();
            p.translate(centre);
            p.rotate(i * 360.0 / 7);
            QPainterPath blade;
            blade.moveTo(0, -2);
            blade.cubicTo(fr * 0.4, -fr * 0.5, fr * 0.8, -fr * 0.4, fr * 0.9, -fr * 0.1);
            blade.cubicTo(fr * 0.6, -fr * 0.1, fr * 0.3, 0, 0, 2);
            blade.closeSubpath();
            p.setPen(Qt::NoPen);
            p.drawPath(blade);
            p.restore();
        }
        // The hub comes last to cover the blade roots, which all meet at the centre.
        p.setBrush(kRed);
        p.setPen(Qt::NoPen);
        p.drawEllipse(centre, fr * 0.28, fr * 0.28);
    } else {
        // Label plate with the model's name.
        const QRectF plate(body.left() + 6, centre.y() - 10, body.width() - 12, 20);
        p.setPen(QPen(QColor(60, 0, 0), 1));
        p.setBrush(QColor(16, 16, 16));
        p.drawRoundedRect(plate, 3, 3);
        Lettering style = RacingOrange();
        style.outlineWidth = 0.8;
        // The inset leaves the letters a band 10 pixels high inside the 20 pixel plate, hence the
        // thin outline set above: the default width would take up much of such small letters.
        DrawLettering(p, label, plate.adjusted(3, 5, -3, -5), style);
    }
    p.restore();
}

// The program card: a hand-held case with a backlit display and four keys.
void DrawProgramCard(QPainter& p, const QRectF& r)
{
    // The case is narrower than `r` by 16 pixels on each side, which leaves room at the right for
    // the lead. It is painted after the lead and so hides the end that starts 2 pixels inside it.
    p.save();
    const QRectF body(r.left() + 16, r.top() + 4, r.width() - 32, r.height() - 8);
    // Lead out of the top.
    QPainterPath lead;
    lead.moveTo(body.center().x() + 10, body.top() + 2);
    lead.cubicTo(body.center().x() + 10, r.top() - 4, body.right() + 10, r.top() + 2, r.right(), r.top() + 8);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(30, 30, 30), 3.5, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(lead);
    p.setPen(QPen(QColor(200, 200, 200), 1.4, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(lead);
    QLinearGradient g(body.topLeft(), body.bottomRight());
    g.setColorAt(0, QColor(70, 70, 76));
    g.setColorAt(1, QColor(18, 18, 20));
    p.setBrush(g);
    p.setPen(QPen(QColor(150, 14, 12), 1.4));
    p.drawRoundedRect(body, 7, 7);
    // Display.
    const QRectF screen(body.left() + 7, body.top() + 8, body.width() - 14, body.height() * 0.42);
    QLinearGradient lcd(screen.topLeft(), screen.bottomLeft());
    lcd.setColorAt(0, QColor(150, 220, 255));
    lcd.setColorAt(1, QColor(70, 150, 220));
    p.setBrush(lcd);
    p.setPen(QPen(QColor(10, 10, 10), 1.5));
    p.drawRect(screen);
    const QFont lcdFont = Font(kSans, 8.5, true);
    p.setFont(lcdFont);
    p.setPen(QColor(10, 30, 60));
    // The upper half of the display holds the setting at the left, the lower half its value at the
    // right. Both are the device's own readout, so they are not taken from Words() and stay the
    // same in every language.
    p.drawText(screen.adjusted(3, 1, -2, -screen.height() / 2), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("1.BEC"));
    p.drawText(screen.adjusted(3, screen.height() / 2, -3, -1), Qt::AlignRight | Qt::AlignVCenter,
               QStringLiteral("6.0V"));
    // Keys.
    const double keyTop = screen.bottom() + 8;
    // The keys share the display's width. For a 56 pixel case each gets 10.5 pixels, just enough
    // for a circle 10 across; a narrower case would make them overlap.
    const double keyWidth = (body.width() - 14) / 4.0;
    for (int i = 0; i < 4; ++i) {
        const QPointF c(body.left() + 7 + keyWidth * (i + 0.5), keyTop + 7);
        QRadialGradient kg(c - QPointF(1.5, 1.5), 6);
        // The last key alone is red. The gradient's centre is shifted up and left of the key to
        // make it look raised.
        kg.setColorAt(0, i == 3 ? QColor(255, 120, 90) : QColor(150, 150, 156));
        kg.setColorAt(1, i == 3 ? QColor(150, 10, 10) : QColor(50, 50, 54));
        p.setBrush(kg);
        p.setPen(QPen(QColor(0, 0, 0), 1));
        p.drawEllipse(c, 5, 5);
    }
    p.restore();
}

// One row of the product column. `kind` picks the drawing, and `casing` matters only for the two
// ESC kinds. The struct does not own its strings: the subtitle points into the current language's
// words, so it must not outlive them.
struct Product {
    const char* name;      // the name after VELDO
    const char* subtitle;  // what it is (UTF-8)
    QColor casing;
    int kind;  // 0 = ESC with fan, 1 = ESC with label plate, 2 = program card
};

// Paints from back to front: panel, light, product, then the texts to the right of the picture.
// The painter's font, pen and brush are left changed, so code drawing after a tile has to set its
// own.
void ProductTile(QPainter& p, const QRectF& tile, const Product& product)
{
    Panel(p, tile, 9, QColor(150, 14, 12));
    // Soft light behind the product.
    const QRectF picture(tile.left() + 8, tile.top() + 12, 104, tile.height() - 24);
    // The light fades to full transparency at the ellipse's left and right ends, so the 2.4 pixels
    // that reach past the tile's left edge do not show.
    QRadialGradient spot(picture.center(), picture.width() * 0.6);
    spot.setColorAt(0, QColor(70, 40, 36));
    spot.setColorAt(1, QColor(70, 40, 36, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(spot);
    p.drawEllipse(picture.center(), picture.width() * 0.6, picture.height() * 0.6);
    if (product.kind == 2) {
        DrawProgramCard(p, picture.adjusted(8, 0, -8, 0));
    } else {
        // Anything other than kind 2 is drawn as an ESC, and only kind 0 gets a fan. The name is
        // plain Latin text and is not translated, unlike the subtitle, which is UTF-8 and goes
        // through W().
        DrawEsc(p, picture, product.casing, product.kind == 0, QString::fromLatin1(product.name));
    }
    const double textLeft = tile.left() + 122;
    // A tile 266 wide leaves 134 pixels for text. The name, subtitle and link below all have to
    // fit this width in every language, which is why some subtitles are short forms.
    const double textWidth = tile.right() - textLeft - 10;
    QFont small = Font(kSans, 10, true);
    small.setLetterSpacing(QFont::AbsoluteSpacing, 2.0);
    p.setFont(small);
    p.setPen(QColor(170, 170, 170));
    p.drawText(QPointF(textLeft + 2, tile.top() + 28), QStringLiteral("VELDO"));
    Lettering style = RacingOrange();
    // The default shadow has alpha 0 and is not drawn; an opaque colour switches it on.
    style.shadow = QColor(110, 0, 0);
    DrawLettering(p, QString::fromLatin1(product.name), QRectF(textLeft, tile.top() + 34, textWidth, 20), style,
                  Qt::AlignLeft);
    DrawWords(p, W(product.subtitle), QRectF(textLeft + 2, tile.top() + 62, textWidth, 16),
              Qt::AlignLeft | Qt::AlignVCenter, Font(kSans, 11), kLightGrey);
    DrawWords(p, W(Words().productPage), QRectF(textLeft, tile.bottom() - 24, textWidth, 14),
              Qt::AlignRight | Qt::AlignVCenter, Font(kSans, 10, true), kOrange);
}

// Photo: the USB Link between a computer's USB plug and a controller's lead.
void UsbLinkPhoto(QPainter& p, const QRectF& r)
{
    p.save();
    // Keeps everything in the scene inside the photo. The clip ends with the restore further down,
    // before the frame is drawn, or it would cut off the outer half of the frame's line.
    p.setClipRect(r);
    QLinearGradient back(r.topLeft(), r.bottomLeft());
    back.setColorAt(0, QColor(58, 52, 50));
    back.setColorAt(1, QColor(14, 12, 12));
    p.fillRect(r, back);
    QRadialGradient spot(r.center() + QPointF(0, -10), r.width() * 0.55);
    spot.setColorAt(0, QColor(255, 230, 200, 60));
    spot.setColorAt(1, QColor(255, 230, 200, 0));
    p.fillRect(r, spot);
    const QPointF c = r.center();
    // USB cable and plug on the left.
    QPainterPath cable;
    cable.moveTo(r.left() + 26, c.y() + 34);
    cable.cubicTo(r.left() + 40, c.y() + 10, c.x() - 60, c.y() + 30, c.x() - 34, c.y());
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(20, 20, 20), 6, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(cable);
    p.setPen(QPen(QColor(80, 80, 84), 2, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(cable);
    p.save();
    // The plug is drawn around its own origin and tilted to the left, its metal end pointing away
    // from the cable. It is painted after the cable to cover the cable's start.
    p.translate(r.left() + 24, c.y() + 40);
    p.rotate(-60);
    p.setPen(QPen(QColor(30, 30, 30), 1));
    p.setBrush(QColor(40, 40, 44));
    p.drawRoundedRect(QRectF(-8, -10, 16, 20), 2, 2);
    p.setBrush(QColor(200, 200, 206));
    p.drawRect(QRectF(-6, -22, 12, 12));
    // This also brings back the empty brush set for the cable, which the open curves of the servo
    // lead rely on.
    p.restore();
    // Servo lead on the right.
    for (int i = 0; i < 3; ++i) {
        const QColor colours[3] = {QColor(230, 230, 230), QColor(210, 30, 30), QColor(30, 30, 30)};
        QPainterPath lead;
        // Three wires 3 pixels apart and 2.2 wide, so a thin gap shows between them. They start 2
        // pixels inside the link's right edge and are covered by the box drawn next.
        lead.moveTo(c.x() + 34, c.y() - 3 + i * 3);
        lead.cubicTo(c.x() + 60, c.y() + i * 3, r.right() - 40, c.y() - 30 + i * 3, r.right() - 14, c.y() - 36 + i * 3);
        p.setPen(QPen(colours[i], 2.2, Qt::SolidLine, Qt::RoundCap));
        p.drawPath(lead);
    }
    // The link itself.
    const QRectF box(c.x() - 36, c.y() - 20, 72, 40);
    QLinearGradient g(box.topLeft(), box.bottomLeft());
    g.setColorAt(0, QColor(60, 60, 64));
    g.setColorAt(1, QColor(12, 12, 14));
    p.setBrush(g);
    p.setPen(QPen(QColor(170, 16, 14), 1.4));
    p.drawRoundedRect(box, 6, 6);
    Lettering style = RacingOrange();
    style.outlineWidth = 1.0;
    DrawLettering(p, QStringLiteral("VELDO"), box.adjusted(8, 8, -8, -22), style);
    QFont f = Font(kSans, 8, true);
    f.setLetterSpacing(QFont::AbsoluteSpacing, 1.5);
    p.setFont(f);
    p.setPen(QColor(200, 200, 200));
    p.drawText(box.adjusted(0, 22, 0, -4), Qt::AlignCenter, QStringLiteral("USB LINK"));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(80, 255, 80));
    p.drawEllipse(QPointF(box.right() - 8, box.top() + 7), 2, 2);
    p.restore();
    // Drawn after the restore, so the frame is whole and lies above the scene.
    p.setPen(QPen(QColor(120, 120, 120), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(r);
}

// Photo: a buggy at speed on a dusk track.
void BuggyPhoto(QPainter& p, const QRectF& r)
{
    p.save();
    p.setClipRect(r);
    QLinearGradient sky(r.topLeft(), r.bottomLeft());
    sky.setColorAt(0, QColor(40, 16, 30));
    // The close pair of stops at 0.55 and 0.62 turns the gradient quickly from glow to dark earth,
    // which makes the horizon without a separate ground shape.
    sky.setColorAt(0.55, QColor(160, 60, 30));
    sky.setColorAt(0.62, QColor(60, 34, 24));
    sky.setColorAt(1, QColor(22, 14, 10));
    p.fillRect(r, sky);
    // The line the wheels stand on. The car is placed from it and from the wheel radius: in a
    // photo 170 high the ground is 122.4 down and the radius 20.4.
    const double ground = r.top() + r.height() * 0.72;
    // Motion streaks.
    for (int i = 0; i < 6; ++i) {
        const double y = r.top() + r.height() * (0.30 + 0.06 * i);
        // Each streak starts at the same place and is 9 pixels longer than the one above, from 64
        // to 109, with 30 of them fading at each end.
        FadedLine(p, r.left() + 6, r.left() + 70 + 9 * i, y, 1.2, QColor(255, 200, 140, 150), 30);
    }
    // Moved 8 pixels right of the middle to leave room for the wing and the dust behind the car.
    // The car's widths are fixed pixels while its wheels scale with the height, so a much
    // different photo size would need new numbers.
    const double cx = r.center().x() + 8;
    const double wheel = r.height() * 0.12;
    // Body shell.
    QPainterPath shell;
    shell.moveTo(cx - 62, ground - wheel - 2);
    shell.cubicTo(cx - 60, ground - wheel - 16, cx - 30, ground - wheel - 22, cx - 8, ground - wheel - 30);
    shell.cubicTo(cx + 10, ground - wheel - 36, cx + 30, ground - wheel - 30, cx + 44, ground - wheel - 18);
    shell.lineTo(cx + 62, ground - wheel - 8);
    shell.lineTo(cx + 60, ground - wheel + 2);
    shell.lineTo(cx - 62, ground - wheel + 2);
    shell.closeSubpath();
    QLinearGradient body(QPointF(0, ground - wheel - 36), QPointF(0, ground - wheel + 2));
    body.setColorAt(0, QColor(255, 170, 60));
    body.setColorAt(1, QColor(200, 20, 16));
    p.setBrush(body);
    p.setPen(QPen(QColor(30, 0, 0), 1.4));
    p.drawPath(shell);
    // Wing.
    p.setBrush(QColor(20, 20, 20));
    p.drawRect(QRectF(cx - 74, ground - wheel - 34, 24, 4));
    p.setPen(QPen(QColor(20, 20, 20), 2));
    p.drawLine(QPointF(cx - 60, ground - wheel - 30), QPointF(cx - 56, ground - wheel - 16));
    // Window.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(30, 30, 40));
    QPainterPath window;
    window.moveTo(cx - 12, ground - wheel - 26);
    window.cubicTo(cx, ground - wheel - 32, cx + 16, ground - wheel - 30, cx + 26, ground - wheel - 20);
    window.lineTo(cx - 14, ground - wheel - 18);
    window.closeSubpath();
    p.drawPath(window);
    // Wheels.
    for (double wx : {cx - 40.0, cx + 40.0}) {
        // The narrow step from 0.45 to 0.5 separates the light rim from the black tyre within one
        // ellipse. The centre lies one radius above the ground, so the tyre just touches it.
        QRadialGradient tyre(QPointF(wx, ground - wheel), wheel);
        tyre.setColorAt(0, QColor(190, 190, 190));
        tyre.setColorAt(0.45, QColor(120, 120, 120));
        tyre.setColorAt(0.5, QColor(30, 30, 30));
        tyre.setColorAt(1, QColor(10, 10, 10));
        p.setBrush(tyre);
        p.drawEllipse(QPointF(wx, ground - wheel), wheel, wheel);
    }
    // Dust.
    QRadialGradient dust(QPointF(cx - 80, ground - 4), 40);
    dust.setColorAt(0, QColor(200, 150, 100, 120));
    dust.setColorAt(1, QColor(200, 150, 100, 0));
    p.setBrush(dust);
    // The cloud reaches past the photo's left edge and is cut there by the clip.
    p.drawEllipse(QPointF(cx - 80, ground - 4), 40, 14);
    p.restore();
    p.setPen(QPen(QColor(120, 120, 120), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(r);
}

// Draws a numbered disc with its text beside it. The disc and the number share the same 22 x 22
// square at (x, y), so the digit stays centred; the text starts 32 pixels in and `width` counts
// from the disc's left edge.
void Step(QPainter& p, int number, const QString& text, double x, double y, double width)
{
    p.save();
    p.setPen(QPen(QColor(60, 0, 0), 1));
    QRadialGradient g(QPointF(x + 10, y + 8), 12);
    g.setColorAt(0, kOrange);
    g.setColorAt(1, kRed);
    p.setBrush(g);
    p.drawEllipse(QPointF(x + 11, y + 11), 11, 11);
    p.setFont(Font(kSans, 13, true));
    p.setPen(QColor(255, 255, 255));
    p.drawText(QRectF(x, y, 22, 22), Qt::AlignCenter, QString::number(number));
    p.restore();
    // Room for three lines: the steps stand 52 pixels apart.
    Paragraph(p, text, QRectF(x + 32, y + 3, width - 32, 48), Font(kSans, 14), kLightGrey);
}

}  // namespace

// Everything is placed in picture pixels, and NewRgb takes care of the drawing ratio. The words
// come from Words(), so a DrawingLanguage must already be alive when this is called for a
// translation.
QImage DrawSupportPage(const BitmapEntry& e)
{
    QImage image = NewRgb(e.width, e.height);
    QPainter p(&image);
    Prepare(p);

    // Heading at the top left.
    Lettering heading = RacingOrange();
    heading.shadow = QColor(110, 0, 0);
    heading.outlineWidth = 2.0;
    // The returned box is kept because the heading's width differs between languages: the line
    // beside it starts 16 pixels after the last painted letter, wherever that is.
    const QRectF title = DrawLettering(p, W(Words().userSupport), QRectF(24, 14, 300, 26), heading, Qt::AlignLeft);
    p.setFont(Font(kSans, 13, true));
    p.setPen(QColor(170, 170, 170));
    p.drawText(QPointF(title.right() + 16, 38), QStringLiteral("Dravolen Racing  \u00B7  VELDO USB Link"));
    FadedLine(p, 20, 666, 50, 2, kRed, 80);

    // Text panel with the photos.
    const QRectF panel(20, 62, 646, 402);
    Panel(p, panel, 12, QColor(128, 10, 10));
    Lettering sub = RacingOrange();
    sub.outlineWidth = 1.2;
    DrawLettering(p, W(Words().keepUpToDate), QRectF(40, 82, 300, 15), sub, Qt::AlignLeft);
    Paragraph(p, W(Words().introduction), QRectF(40, 110, 400, 60), Font(kSans, 14), kLightGrey);
    // Four steps, 52 pixels apart, start at 176, 228, 280 and 332. The last one's text room ends
    // at 383, just above the closing words at 392, so a fifth step or a larger spacing would run
    // into them.
    const double stepsTop = 176;
    for (int i = 0; i < 4; ++i) {
        // The text room ends at x 450, which keeps it 16 pixels clear of the photos at 466.
        Step(p, i + 1, W(Words().steps[i]), 40, stepsTop + 52 * i, 410);
    }
    Paragraph(p, W(Words().closing), QRectF(40, 392, 400, 60), Font(kSans, 13), QColor(170, 170, 170));
    UsbLinkPhoto(p, QRectF(466, 82, 184, 170));
    BuggyPhoto(p, QRectF(466, 270, 184, 170));

    // Product column.
    const QRectF column = AreaInPicture(700, 60, 950, 520, kMargin);
    // Uses the page heading's style, but is fitted into the gap above the first tile, whose top is
    // at 41.
    DrawLettering(p, W(Words().products), QRectF(column.left() + 4, 16, column.width() - 8, 20), heading);
    // Built anew on each call, since the subtitles belong to the current language; a static table
    // would keep the first language's words. The order must match both the subtitle array and the
    // page's clickable areas from top to bottom.
    const Product products[4] = {
        {"ORVA", Words().productSubtitles[0], QColor(150, 16, 14), 0},
        {"PLAVO", Words().productSubtitles[1], QColor(60, 64, 72), 0},
        {"TESK", Words().productSubtitles[2], QColor(36, 70, 140), 1},
        {"KVR", Words().productSubtitles[3], QColor(40, 40, 40), 2},
    };
    for (int i = 0; i < 4; ++i) {
        ProductTile(p, AreaInPicture(700, 60 + 120 * i, 950, 160 + 120 * i, kMargin), products[i]);
    }

    // Home-page button.
    const QRectF home = AreaInPicture(500, 500, 650, 560, 9);
    const double homeRadius = 16;
    QPainterPath homeShape;
    homeShape.addRoundedRect(home, homeRadius, homeRadius);
    // The halo goes under the button, so only the part outside its edge remains visible.
    PaintGlow(p, homeShape, QColor(200, 20, 10), 4, 0.45, 0.5);
    Panel(p, home, homeRadius, QColor(210, 26, 20));
    Lettering button = RacingOrange();
    button.outlineWidth = 1.2;
    DrawLettering(p, W(Words().homePage), QRectF(home.left() + 16, home.top() + 18, home.width() - 32, 16), button);
    DrawWords(p, W(Words().visitMaker), QRectF(home.left(), home.top() + 44, home.width(), 16), Qt::AlignCenter,
              Font(kSans, 11, true), kLightGrey);
    // The footer ends at x 444, short of the home button's left edge at 481, so a translation has
    // 420 pixels and no more.
    DrawWords(p, W(Words().footer), QRectF(24, 520, 420, 16), Qt::AlignLeft | Qt::AlignVCenter, Font(kSans, 11),
              QColor(110, 110, 110));
    return image;
}

}  // namespace art

/*
 * Turns words and shapes into the pixels that the picture-drawing code builds on: blank images,
 * checked fonts, fitted lettering, glows, lines and button faces. A display word goes through
 * FitText, which yields a path already placed in its box, and then PaintLettering, which colours
 * it; DrawLettering does both. Ordinary text goes through DrawWords, which changes to the CJK face
 * where the text needs it. Both routes report what they drew to one watcher, if one is set. The
 * watcher and the drawing ratio are shared by the whole program, so the ratio has to be set before
 * an image is created.
 */
#include "Paint.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPaintDevice>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

namespace art {

namespace {

// Device pixels per picture unit, read when an image is created. Changing it later has no effect
// on images that already exist.
int drawingRatio = 1;

// The one watcher, built on first use. It is returned by reference so that the same call serves to
// replace it and to run it.
std::function<void(const DrawnText&)>& Watcher()
{
    static std::function<void(const DrawnText&)> watcher;
    return watcher;
}

}  // namespace

void LoadFontFiles()
{
    static bool loaded = false;
    // The flag is set only after success, so a call that threw will try the file again next time,
    // and a successful one is not repeated.
    if (loaded) {
        return;
    }
    if (QFontDatabase::addApplicationFont(kCjkFile) < 0) {
        throw std::runtime_error("cannot load the font file " + kCjkFile.toStdString() + " (fonts-wqy-microhei)");
    }
    loaded = true;
}

// One matching character is enough, so a mixed string takes the CJK face as a whole. An empty
// string gives false.
bool NeedsCjkFace(const QString& text)
{
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // CJK punctuation, kana, ideographs, compatibility ideographs, full-width forms.
        if ((u >= 0x3000 && u <= 0x30FF) || (u >= 0x3400 && u <= 0x9FFF) || (u >= 0xF900 && u <= 0xFAFF) ||
            (u >= 0xFF00 && u <= 0xFFEF)) {
            return true;
        }
    }
    return false;
}

QString FaceFor(const QString& family, const QString& text)
{
    return NeedsCjkFace(text) ? kCjk : family;
}

// The font must be sized in pixels: pixelSize() is -1 for a font sized in points, and Font would
// raise that to 1 pixel. A 20 pixel font comes back as 22 pixels of the CJK face.
QFont FontFor(const QFont& font, const QString& text)
{
    if (!NeedsCjkFace(text)) {
        return font;
    }
    // Already converted: returning it as it is keeps the enlargement from being applied twice.
    if (font.family() == kCjk) {
        return font;
    }
    LoadFontFiles();
    QFont cjk = Font(kCjk, font.pixelSize() * 1.1, font.bold(), font.italic());
    cjk.setLetterSpacing(font.letterSpacingType(), font.letterSpacing());
    return cjk;
}

// Measures the font exactly as given, so for CJK text pass the font that FontFor returned, as
// DrawWords does.
double LetterHeight(const QFont& font, const QString& text)
{
    const QFontMetricsF metrics(font);
    return NeedsCjkFace(text) ? metrics.tightBoundingRect(QStringLiteral("\u56FD")).height() : metrics.capHeight();
}

void SetTextWatcher(std::function<void(const DrawnText&)> watcher)
{
    Watcher() = std::move(watcher);
}

void ReportText(const DrawnText& drawn)
{
    // An empty std::function tests false, so setting an empty watcher turns reporting off.
    if (Watcher()) {
        Watcher()(drawn);
    }
}

// The old ratio is saved before the body overwrites it and put back by the destructor, also when
// an exception leaves the scope. Nested objects therefore unwind in the right order.
DrawingRatio::DrawingRatio(int ratio) : previous(drawingRatio)
{
    drawingRatio = ratio;
}

DrawingRatio::~DrawingRatio()
{
    drawingRatio = previous;
}

// Callers keep drawing in picture units whatever the ratio: a 164 x 314 picture at ratio 2 has 328
// x 628 pixels, and the device pixel ratio makes the painter scale up to them.
QImage NewRgb(int width, int height)
{
    QImage image(width * drawingRatio, height * drawingRatio, QImage::Format_RGB32);
    image.setDevicePixelRatio(drawingRatio);
    image.fill(kBlack);
    return image;
}

QImage NewArgb(int width, int height)
{
    QImage image(width * drawingRatio, height * drawingRatio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(drawingRatio);
    // A new QImage holds uninitialised memory, so it must be cleared before anything is blended
    // onto it.
    image.fill(Qt::transparent);
    return image;
}

void Prepare(QPainter& painter)
{
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
}

QFont Font(const QString& family, double pixelSize, bool bold, bool italic)
{
    QFont font(family);
    // QFont takes whole pixel sizes and rejects those below 1, so 8.4 becomes 8 and 0.3 becomes 1.
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(pixelSize))));
    font.setBold(bold);
    font.setItalic(italic);
    font.setStyleStrategy(QFont::PreferAntialias);
    font.setKerning(true);
    // Qt silently substitutes another face for a missing family. Comparing the resolved name turns
    // that into an error, which is also why LoadFontFiles has to run before the CJK face is
    // requested.
    const QFontInfo info(font);
    if (info.family() != family) {
        throw std::runtime_error("font family not installed: " + family.toStdString() + " (got " +
                                 info.family().toStdString() + ")");
    }
    return font;
}

Lettering RacingOrange()
{
    return Lettering{};
}

Lettering Solid(const QColor& colour, const QColor& outline)
{
    Lettering style;
    style.top = colour;
    style.middle = colour;
    style.bottom = colour;
    style.outline = outline;
    return style;
}

Lettering Gradient(const QColor& top, const QColor& bottom, const QColor& outline)
{
    Lettering style;
    style.top = top;
    style.middle =
        QColor((top.red() + bottom.red()) / 2, (top.green() + bottom.green()) / 2, (top.blue() + bottom.blue()) / 2);
    style.bottom = bottom;
    style.outline = outline;
    return style;
}

// Scales the text to the box's height first, then squeezes it sideways if it is too wide, and
// shrinks it as a whole only when squeezing is not enough. The watcher is told here, so fitting a
// path without painting it is reported too.
QPainterPath FitText(const QString& text, const QRectF& box, const Lettering& style, Qt::Alignment align)
{
    // Outline at a large size for precision, measured by the font's cap height so that
    // every word of a family lines up the same way whatever letters it holds.
    // Chinese and Japanese words are measured by an ideograph's height instead, which is
    // greater than the face's capitals.
    const double reference = 200.0;
    const QString family = FaceFor(style.family, text);
    if (family == kCjk) {
        LoadFontFiles();
    }
    const QFont font = Font(family, reference, style.bold, false);
    QPainterPath path;
    path.addText(0, 0, font, text);
    const QFontMetricsF metrics(font);
    double capHeight = metrics.capHeight();
    if (family == kCjk) {
        // The ideograph's foot, a little below the baseline, becomes the foot of the band.
        QPainterPath ideograph;
        ideograph.addText(0, 0, font, QStringLiteral("\u56FD"));
        capHeight = ideograph.boundingRect().height();
        path.translate(0, -ideograph.boundingRect().bottom());
    }

    QTransform slant;
    // Heights above the baseline are negative, so the negative shear moves the tops right and
    // leaves the baseline in place: at slant 0.24 a point 100 up moves 24. This comes before the
    // ink is measured because it widens the word.
    slant.shear(-style.slant, 0);
    path = slant.map(path);

    const QRectF ink = path.boundingRect();
    double scale = box.height() / capHeight;
    double condense = 1.0;
    const double width = ink.width() * scale;
    if (width > box.width()) {
        // With a box 100 wide, a word 150 wide and a minCondense of 0.8, condense is 0.8 and
        // leaves 120; the scale is then cut by 100/120, which also lowers the letters.
        condense = std::max(style.minCondense, box.width() / width);
        if (width * condense > box.width()) {
            scale *= box.width() / (width * condense);
        }
    }
    // Scale, then place: the cap band [-capHeight, 0] becomes the box's vertical middle.
    QTransform fit;
    fit.scale(scale * condense, scale);
    path = fit.map(path);
    const QRectF fitted = path.boundingRect();
    const double capTop = -capHeight * scale;
    const double bandHeight = capHeight * scale;
    // Placement goes by the ink, not the advance width, so side bearings do not push a word off
    // its edge. Without a left or right flag it is centred.
    double dx = box.center().x() - fitted.center().x();
    if (align & Qt::AlignLeft) {
        dx = box.left() - fitted.left();
    } else if (align & Qt::AlignRight) {
        dx = box.right() - fitted.right();
    }
    // For a box with top 164 and height 32 and a band shrunk to 24, dy is 164 + 4 + 24 = 192: the
    // baseline, with the capitals reaching up to 168.
    const double dy = box.top() + (box.height() - bandHeight) / 2.0 - capTop;
    path.translate(dx, dy);
    ReportText({text, family, box, path.boundingRect(), bandHeight, box.height(), condense, false, true});
    return path;
}

void PaintLettering(QPainter& painter, const QPainterPath& path, const Lettering& style)
{
    painter.save();
    const QRectF bounds = path.boundingRect();
    if (style.shadow.alpha() > 0) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(style.shadow);
        painter.drawPath(path.translated(1.2, 1.2));
    }
    // The pen straddles the path and the fill painted afterwards covers its inner half, so an
    // outline of width 2 shows about 1 outside the letters.
    if (style.outlineWidth > 0) {
        QPen pen(style.outline, style.outlineWidth);
        pen.setJoinStyle(Qt::RoundJoin);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(path);
    }
    QLinearGradient fill(bounds.topLeft(), bounds.bottomLeft());
    fill.setColorAt(0.0, style.top);
    fill.setColorAt(0.5, style.middle);
    fill.setColorAt(1.0, style.bottom);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawPath(path);
    painter.restore();
}

// The returned rectangle is that of the bare path, without outline or shadow. Callers can place
// the next item from it.
QRectF DrawLettering(QPainter& painter, const QString& text, const QRectF& box, const Lettering& style,
                     Qt::Alignment align)
{
    const QPainterPath path = FitText(text, box, style, align);
    PaintLettering(painter, path, style);
    return path.boundingRect();
}

namespace {

// One pass of a box blur of the given radius over one channel, rows or columns.
void BoxBlurPass(std::vector<int>& values, int width, int height, int radius, bool horizontal)
{
    std::vector<int> out(values.size());
    const int lines = horizontal ? height : width;
    const int length = horizontal ? width : height;
    const int window = 2 * radius + 1;
    for (int line = 0; line < lines; ++line) {
        auto at = [&](int i) -> int& { return horizontal ? values[line * width + i] : values[i * width + line]; };
        auto put = [&](int i) -> int& { return horizontal ? out[line * width + i] : out[i * width + line]; };
        long sum = 0;
        // Pixels beyond the ends count as zero but the divisor stays the full window, so light
        // fades at the picture's edges. With radius 1, the values 0, 90, 0 become 30, 30, 30.
        for (int i = -radius; i <= radius; ++i) {
            if (i >= 0 && i < length) {
                sum += at(i);
            }
        }
        for (int i = 0; i < length; ++i) {
            put(i) = static_cast<int>(sum / window);
            // Sliding the sum by one value out and one in keeps the cost independent of the
            // radius. It reads the untouched input, which is why results go to a separate buffer.
            const int leaving = i - radius;
            const int entering = i + radius + 1;
            if (leaving >= 0) {
                sum -= at(leaving);
            }
            if (entering < length) {
                sum += at(entering);
            }
        }
    }
    values.swap(out);
}

}  // namespace

// The mask covers the whole device, so the cost depends on the picture's size and not on the
// path's.
void PaintGlow(QPainter& painter, const QPainterPath& path, const QColor& colour, int radius, double strength,
               double spread)
{
    // The halo is blurred in device pixels: on a picture drawn at a higher ratio its mask and
    // its radius grow with the ratio, so it covers the same part of the picture.
    const QPaintDevice* device = painter.device();
    const int ratio = static_cast<int>(std::lround(device->devicePixelRatio()));
    const int width = device->width();
    const int height = device->height();
    radius *= ratio;
    QImage mask(width, height, QImage::Format_Grayscale8);
    mask.setDevicePixelRatio(ratio);
    mask.fill(0);
    {
        // The inner scope ends this painter before the mask's pixels are read.
        QPainter maskPainter(&mask);
        Prepare(maskPainter);
        maskPainter.setTransform(painter.transform());
        // Half of the pen's width falls outside the path, so doubling it grows the shape by
        // exactly `spread`.
        maskPainter.setPen(QPen(Qt::white, spread * 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        maskPainter.setBrush(Qt::white);
        maskPainter.drawPath(path);
    }
    std::vector<int> values(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        const uchar* row = mask.constScanLine(y);
        for (int x = 0; x < width; ++x) {
            values[static_cast<std::size_t>(y) * width + x] = row[x];
        }
    }
    // Three box blurs in each direction come close to a Gaussian. The halo reaches at most three
    // radii: radius 4 at ratio 2 is 8 pixels, so 24 pixels or 12 picture units.
    for (int pass = 0; pass < 3; ++pass) {
        BoxBlurPass(values, width, height, radius, true);
        BoxBlurPass(values, width, height, radius, false);
    }
    QImage glow(width, height, QImage::Format_ARGB32_Premultiplied);
    glow.setDevicePixelRatio(ratio);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(glow.scanLine(y));
        for (int x = 0; x < width; ++x) {
            // A strength above 1 can overshoot: 200 times 1.5 is 300, held at 255. The colours are
            // multiplied by this alpha because the format is premultiplied.
            const int a = std::min(255, static_cast<int>(std::lround(values[static_cast<std::size_t>(y) * width + x] *
                                                                     strength * colour.alphaF())));
            row[x] = qRgba(colour.red() * a / 255, colour.green() * a / 255, colour.blue() * a / 255, a);
        }
    }
    painter.save();
    // The path was already transformed when the mask was drawn; keeping the transform would apply
    // it twice.
    painter.resetTransform();
    // Adding light brightens what is there and never darkens it.
    painter.setCompositionMode(QPainter::CompositionMode_Plus);
    painter.drawImage(0, 0, glow);
    painter.restore();
}

// Uses the font as given, without the change of face or the report that DrawWords makes.
void DrawPlainText(QPainter& painter, const QString& text, const QRectF& box, const QFont& font, const QColor& colour,
                   Qt::Alignment align)
{
    painter.save();
    painter.setFont(font);
    painter.setPen(colour);
    painter.drawText(box, static_cast<int>(align) | Qt::TextSingleLine, text);
    painter.restore();
}

void DrawWords(QPainter& painter, const QString& text, const QRectF& box, int flags, const QFont& font,
               const QColor& colour)
{
    const QFont face = FontFor(font, text);
    painter.save();
    painter.setFont(face);
    painter.setPen(colour);
    painter.drawText(box, flags, text);
    painter.restore();
    // Plain text keeps its size: its letters are as high as they are drawn for.
    const QFontMetricsF metrics(face);
    const double letterHeight = LetterHeight(face, text);
    // The text is not shrunk to the box, so the measured rectangle may be larger than the box; the
    // watcher receives both.
    ReportText({text, face.family(), box, metrics.boundingRect(box, flags, text), letterHeight, letterHeight, 1.0,
                (flags & Qt::TextWordWrap) != 0});
}

void FadedLine(QPainter& painter, double x0, double x1, double y, double thickness, const QColor& colour, double fade)
{
    painter.save();
    QLinearGradient gradient(QPointF(x0, 0), QPointF(x1, 0));
    // The ends keep the line's own colour at zero alpha, so only the opacity changes along the
    // fade.
    QColor clear = colour;
    clear.setAlpha(0);
    const double span = std::max(1.0, x1 - x0);
    // The fade as a share of the length, at most half so that the two ends cannot cross: 30 on a
    // line from 18 to 146 gives 30/128, about 0.23. The minimum span of 1 avoids dividing by zero.
    const double f = std::clamp(fade / span, 0.0, 0.5);
    gradient.setColorAt(0.0, clear);
    gradient.setColorAt(f, colour);
    gradient.setColorAt(1.0 - f, colour);
    gradient.setColorAt(1.0, clear);
    painter.setPen(Qt::NoPen);
    painter.setBrush(gradient);
    painter.drawRect(QRectF(x0, y, x1 - x0, thickness));
    painter.restore();
}

void RoundedFace(QPainter& painter, const QRectF& rect, double radius, const QColor& frame, double frameWidth)
{
    painter.save();
    QLinearGradient face(rect.topLeft(), rect.bottomLeft());
    face.setColorAt(0.0, QColor(34, 30, 30));
    face.setColorAt(0.45, QColor(10, 8, 8));
    face.setColorAt(1.0, QColor(0, 0, 0));
    painter.setBrush(face);
    painter.setPen(QPen(frame, frameWidth));
    painter.drawRoundedRect(rect, radius, radius);
    // A faint inner line under the frame gives the face some depth.
    QColor inner = frame;
    inner.setAlpha(70);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(inner, 1.0));
    const double inset = frameWidth + 1.0;
    painter.drawRoundedRect(rect.adjusted(inset, inset, -inset, -inset), radius - inset, radius - inset);
    painter.restore();
}

}  // namespace art

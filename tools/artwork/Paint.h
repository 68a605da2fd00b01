#pragma once
// Drawing helpers shared by the artwork: the palette, fonts, the racing lettering
// (bold, slanted, orange-to-red gradient with a thin dark outline), glows, faded
// lines and the rounded button faces.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRectF>
#include <QString>

#include <functional>

namespace art {

// Palette of the dark skin.
inline const QColor kBlack(0, 0, 0);
inline const QColor kDarkRed(120, 8, 8);    // frames and separator lines
inline const QColor kRed(214, 28, 22);      // lettering, active selector
inline const QColor kOrange(247, 148, 29);  // same orange as the progress captions
inline const QColor kYellow(255, 214, 10);
inline const QColor kGrey(150, 150, 150);  // inactive selector, dim prompt
inline const QColor kLightGrey(226, 226, 226);

// Font families used everywhere (fonts-liberation2, fonts-dejavu-core).
inline const QString kSans = QStringLiteral("Liberation Sans");
inline const QString kDejaVu = QStringLiteral("DejaVu Sans");

// The face of every word in Chinese or Japanese (fonts-wqy-microhei), loaded from its file
// by LoadFontFiles so that the pictures never take another installed font for it.
inline const QString kCjk = QStringLiteral("WenQuanYi Micro Hei");
inline const QString kCjkFile = QStringLiteral("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc");

// Loads the font files named above; throws when one is missing.
void LoadFontFiles();

// Whether `text` holds Chinese or Japanese characters (or their full-width punctuation).
bool NeedsCjkFace(const QString& text);
// The face that draws `text`: `family`, or the CJK face for Chinese or Japanese words.
QString FaceFor(const QString& family, const QString& text);
// `font` in the face that draws `text`. Ideographs need more pixels than Latin letters to
// be read: the CJK face is a tenth larger than the Latin font it stands in for.
QFont FontFor(const QFont& font, const QString& text);
// The height of `text`'s capitals in `font`, or of its ideographs when it is Chinese or Japanese.
double LetterHeight(const QFont& font, const QString& text);

// Every word drawn is reported to the watcher, if one is set, with where it lies and how
// large its letters came out: test_gui_artwork_words measures them.
struct DrawnText {
    QString text;
    QString family;          // the face that drew it
    QRectF room;             // the free area it must lie in
    QRectF ink;              // where its letters lie (slant included; an outline reaches a little further)
    double letterHeight;     // height of its capitals, or of its ideographs, in pixels
    double boxHeight;        // the letter height it was drawn for, before any shrinking
    double condense = 1.0;   // horizontal squeeze of racing lettering (1 = none)
    bool wrapped = false;    // a paragraph, wrapped into lines
    bool lettering = false;  // racing lettering, fitted between its box's sides
};
void SetTextWatcher(std::function<void(const DrawnText&)> watcher);
void ReportText(const DrawnText& drawn);

// Pictures are drawn in their own pixels. While a DrawingRatio lives, NewRgb and NewArgb
// make images of that many device pixels per pixel, so the same drawing comes out at that
// size, with sharp text and edges, for high-density screens.
class DrawingRatio {
public:
    explicit DrawingRatio(int ratio);
    ~DrawingRatio();
    DrawingRatio(const DrawingRatio&) = delete;
    DrawingRatio& operator=(const DrawingRatio&) = delete;

private:
    int previous;
};

// A new 24-bit picture filled with black, `width` x `height` pixels at the drawing ratio.
QImage NewRgb(int width, int height);
// A new picture with an alpha channel, fully transparent.
QImage NewArgb(int width, int height);
// A painter with antialiasing for shapes and text.
void Prepare(QPainter& painter);

// A font of the given family and pixel size. Fails loudly (throws) when the
// family is not installed, so every run draws with the same faces.
QFont Font(const QString& family, double pixelSize, bool bold = false, bool italic = false);

// How a piece of lettering is filled.
struct Lettering {
    QColor top = QColor(255, 204, 60);  // gradient, top of the letters
    QColor middle = kOrange;
    QColor bottom = QColor(222, 34, 20);  // gradient, foot of the letters
    QColor outline = QColor(60, 0, 0);    // thin dark outline
    double outlineWidth = 1.6;            // pen width; half of it shows outside the letters
    double slant = 0.2;                   // italic lean (horizontal shift per unit of height)
    double minCondense = 0.72;            // narrowest horizontal squeeze before shrinking
    QString family = kDejaVu;
    bool bold = true;
    QColor shadow = QColor(90, 0, 0, 0);  // drop shadow one pixel down-right; alpha 0 = none
};

// Lettering presets.
Lettering RacingOrange();  // orange to red (titles, logos)
Lettering Solid(const QColor& colour, const QColor& outline = QColor(0, 0, 0));
Lettering Gradient(const QColor& top, const QColor& bottom, const QColor& outline);

// The outline of `text`, slanted and fitted into `box`: its letters fill the box's height
// (capitals and ascenders from top to baseline, descenders ignored when `ignoreDescent`),
// squeezed horizontally down to `style.minCondense` and then shrunk uniformly when too wide,
// aligned in the box as `align` says (horizontal part; always vertically centred).
QPainterPath FitText(const QString& text, const QRectF& box, const Lettering& style,
                     Qt::Alignment align = Qt::AlignHCenter);
// Fills and outlines a fitted lettering path.
void PaintLettering(QPainter& painter, const QPainterPath& path, const Lettering& style);
// FitText and PaintLettering together; returns the bounding box of the painted letters.
QRectF DrawLettering(QPainter& painter, const QString& text, const QRectF& box, const Lettering& style,
                     Qt::Alignment align = Qt::AlignHCenter);

// A soft halo of `colour` around `path` (blurred by `radius` pixels, `strength` 0..1+).
void PaintGlow(QPainter& painter, const QPainterPath& path, const QColor& colour, int radius, double strength = 1.0,
               double spread = 1.0);

// Plain text (hinted, for small sizes) in `box` with the given alignment.
void DrawPlainText(QPainter& painter, const QString& text, const QRectF& box, const QFont& font, const QColor& colour,
                   Qt::Alignment align);
// Words drawn as QPainter::drawText(box, flags, text) draws them, in the face for their
// language, and reported with `box` as their free area.
void DrawWords(QPainter& painter, const QString& text, const QRectF& box, int flags, const QFont& font,
               const QColor& colour);

// A horizontal line from x0 to x1 at height y (pixel row), `thickness` rows, bright in the
// middle and fading out over `fade` pixels at each end.
void FadedLine(QPainter& painter, double x0, double x1, double y, double thickness, const QColor& colour, double fade);

// A rounded button face: black with a very dark inner gradient and a thin frame.
void RoundedFace(QPainter& painter, const QRectF& rect, double radius, const QColor& frame, double frameWidth = 1.5);

}  // namespace art

#pragma once
// Helpers for the skinned controls' tests: plain-coloured skins made in the test, a shown
// host window to put the controls in, and pixel reading from grabbed images.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPixmap>
#include <QRect>
#include <QTest>
#include <QWindow>
#include <QWidget>

#include <functional>

namespace controls_test {

inline QPixmap Solid(QSize size, QColor colour)
{
    QPixmap pixmap(size);
    pixmap.fill(colour);
    return pixmap;
}

inline QImage Grab(QWidget* widget)
{
    return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

inline QColor PixelAt(QWidget* widget, QPoint p)
{
    return Grab(widget).pixelColor(p);
}

// Bounding box of the pixels that have exactly `colour`; empty when there are none.
inline QRect BoundingBoxOf(const QImage& image, QColor colour)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == colour) box = box.united(QRect(x, y, 1, 1));
    return box;
}

inline int CountOf(const QImage& image, QColor colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == colour) ++count;
    return count;
}

// A large font without smoothing, so caption pixels have exactly the colour drawn.
inline QFont SharpFont(int pointSize = 20)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSize(pointSize);
    font.setBold(true);
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

// A shown top-level window, 300 x 200, to hold the controls under test.
struct Host {
    QWidget window;
    Host()
    {
        window.resize(300, 200);
        window.show();
        window.activateWindow();
        (void)QTest::qWaitForWindowExposed(&window);
        // Start every test from the same pointer position, one no test moves to, so the
        // test's first move is a real move (a move to where the pointer already is, as
        // the previous test may have left it, is dropped).
        QTest::mouseMove(window.windowHandle(), QPoint(1, 199));
    }
    QPoint Empty() const { return QPoint(280, 190); }  // a point on no control
};

// Mouse actions sent through the control's window, as the window system delivers them:
// the window routes them (implicit grab while a button is held, enter and leave, double
// clicks) exactly as it does for a user's mouse. Points are in `widget`'s coordinates.
inline QWindow* WindowOf(QWidget* widget)
{
    return widget->window()->windowHandle();
}
inline QPoint InWindow(QWidget* widget, QPoint p)
{
    return widget->mapTo(widget->window(), p);
}
inline void Press(QWidget* widget, QPoint p)
{
    QTest::mousePress(WindowOf(widget), Qt::LeftButton, {}, InWindow(widget, p));
}
inline void Release(QWidget* widget, QPoint p)
{
    QTest::mouseRelease(WindowOf(widget), Qt::LeftButton, {}, InWindow(widget, p));
}
inline void Click(QWidget* widget, QPoint p)
{
    QTest::mouseClick(WindowOf(widget), Qt::LeftButton, {}, InWindow(widget, p));
}
inline void DoubleClick(QWidget* widget, QPoint p)
{
    QTest::mouseDClick(WindowOf(widget), Qt::LeftButton, {}, InWindow(widget, p));
}
inline void Move(QWidget* widget, QPoint p)
{
    QTest::mouseMove(WindowOf(widget), InWindow(widget, p));
}

// Waits, with a generous bound, until `condition` holds.
inline bool WaitFor(const std::function<bool()>& condition)
{
    return QTest::qWaitFor(condition, 5000);
}

}  // namespace controls_test

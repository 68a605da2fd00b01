// Deliberate leaks, built only under AddressSanitizer: blocks that our code allocates and drops
// inside code that Qt calls back into:
//   1001 bytes in a window's QTimer handler (called from QtCore's signal activation),
//   1002 bytes in the window's event handler (called from QtWidgets' event delivery),
//   1003 bytes in a QImage's cleanup function (called from QtGui's image data).
// Run with the project's suppression file, LeakSanitizer must report all three at exit
// (test_sanitizers_leaks checks it). A suppression that hides one of them hides too much: a
// leak of the window's own code always has Qt's frames below it.
#include <QApplication>
#include <QEvent>
#include <QImage>
#include <QTimer>
#include <QWidget>

namespace {

const QEvent::Type kCanaryEvent = static_cast<QEvent::Type>(QEvent::User + 1);

// Where each block goes for a moment before it is dropped, so that the compiler keeps the
// allocation; nothing points to it when the program ends.
char* volatile lastBlock = nullptr;

}  // namespace

// Never inlined, so that every report shows them by these names.
[[gnu::noinline]] void CanaryTimerLeak()
{
    lastBlock = new char[1001];
    lastBlock = nullptr;
}

[[gnu::noinline]] void CanaryEventLeak()
{
    lastBlock = new char[1002];
    lastBlock = nullptr;
}

[[gnu::noinline]] void CanaryImageLeak(void*)
{
    lastBlock = new char[1003];
    lastBlock = nullptr;
}

namespace {

// A window whose single timer tick leaks, then posts the event whose delivery leaks and ends
// the event loop.
class CanaryWindow : public QWidget {
public:
    CanaryWindow()
    {
        QTimer::singleShot(0, this, [this] {
            CanaryTimerLeak();
            QApplication::postEvent(this, new QEvent(kCanaryEvent));
        });
    }

protected:
    bool event(QEvent* e) override
    {
        if (e->type() != kCanaryEvent) {
            return QWidget::event(e);
        }
        CanaryEventLeak();
        QApplication::quit();
        return true;
    }
};

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);

    // An image over a buffer of ours: dropping it calls its cleanup function from QtGui.
    uchar pixel[4] = {};
    {
        QImage image(pixel, 1, 1, QImage::Format_ARGB32, CanaryImageLeak, nullptr);
    }

    CanaryWindow window;
    window.show();
    // A bound for a machine under load; the handlers normally end the loop at once.
    QTimer::singleShot(60000, &app, [] { QApplication::exit(1); });
    return app.exec();
}

// Entry point of the GUI test executables: GoogleTest inside a QApplication,
// so tests can create widgets and drive them with Qt Test's mouse and key events.
#include <QApplication>
#include <QThreadPool>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
#ifdef _WIN32
    // Windows' own platform: the offscreen one has no font database there, so every text
    // would be measured in a stand-in box font. (Under Wine it needs an X display.)
    const QByteArray platform("windows");
#else
    const QByteArray platform("offscreen");
#endif
    if (qgetenv("QT_QPA_PLATFORM").isEmpty()) qputenv("QT_QPA_PLATFORM", platform);
    QApplication app(argc, argv);
#if defined(__SANITIZE_THREAD__)
    // Qt's pool threads (image conversions) hand work over through a queue whose nameless
    // frames no suppression can name; with one pool thread every race on that queue has
    // the window's thread on its other side, where QThreadPoolPrivate::enqueueTask names
    // it (tests/sanitizers/tsan.supp).
    QThreadPool::globalInstance()->setMaxThreadCount(1);
#endif
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

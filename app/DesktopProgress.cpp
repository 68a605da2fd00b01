/*
 * Mirrors a transfer's percentage on the desktop through two channels, a D-Bus signal and a
 * TaskbarProgress object. Show passes new figures to both, and Hide clears both. The percentage
 * shown last, -1 while hidden, decides whether a call does anything, and the destructor uses it to
 * clear a display that is still up.
 */
#include "app/DesktopProgress.h"

#include <QGuiApplication>
#include <QVariantMap>
#include <QWidget>

#include "platform/TaskbarProgress.h"

#ifdef VELDO_HAVE_QTDBUS
#include <QDBusConnection>
#endif

namespace {

// The program's desktop file, when the application was not told its name.
constexpr const char* kDesktopId = "example.dravolenracing.VeldoUsbLink";

// An empty address, or one starting with "disabled:", counts as no bus; launcherEntry_ then stays
// false and Send never asks for the session bus.
bool SessionBusNamed()
{
    const QByteArray address = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    return !address.isEmpty() && !address.startsWith("disabled:");
}

}  // namespace

DesktopProgress::DesktopProgress(QWidget* window) : window_(window)
{
#ifdef VELDO_HAVE_QTDBUS
    launcherEntry_ = SessionBusNamed() && QGuiApplication::platformName() != QLatin1String("offscreen");
#else
    (void)SessionBusNamed;
#endif
}

DesktopProgress::~DesktopProgress()
{
    if (shownPercent_ >= 0) Hide();
}

#ifdef VELDO_HAVE_QTDBUS
QDBusMessage DesktopProgress::LauncherEntryUpdate(const QString& desktopId, double progress, bool visible)
{
    // The object path is the sender's own; the docks match the application by its URI.
    QDBusMessage message =
        QDBusMessage::createSignal(QStringLiteral("/example/dravolenracing/VeldoUsbLink"),
                                   QStringLiteral("com.canonical.Unity.LauncherEntry"), QStringLiteral("Update"));
    QVariantMap properties;
    properties.insert(QStringLiteral("progress"), progress);
    properties.insert(QStringLiteral("progress-visible"), visible);
    message << QStringLiteral("application://%1.desktop").arg(desktopId) << properties;
    return message;
}
#endif

void DesktopProgress::Send(double progress, bool visible)
{
#ifdef VELDO_HAVE_QTDBUS
    if (launcherEntry_) {
        const QString name = QGuiApplication::desktopFileName();
        QDBusConnection::sessionBus().send(
            LauncherEntryUpdate(name.isEmpty() ? QString::fromLatin1(kDesktopId) : name, progress, visible));
    }
#else
    (void)progress;
    (void)visible;
#endif
}

void DesktopProgress::Show(std::uint64_t done, std::uint64_t total)
{
    if (total == 0) return;
    // Multiplying first keeps the fraction, and the division rounds down: 1999 of 2000 gives 99,
    // so 100 waits for the last byte.
    const int percent = static_cast<int>(done * 100 / total);
    // The first call after hiding passes even at 0 percent, as 0 differs from -1.
    if (percent == shownPercent_) return;
    shownPercent_ = percent;
    // The window's handle exists once it is shown; the taskbar is asked for it then.
    if (!taskbar_) taskbar_ = std::make_unique<TaskbarProgress>(static_cast<std::uintptr_t>(window_->winId()));
    taskbar_->Show(done, total);
    Send(static_cast<double>(done) / static_cast<double>(total), true);
}

void DesktopProgress::Hide()
{
    // A second Hide, or one before any progress was shown, sends nothing.
    if (shownPercent_ < 0) return;
    shownPercent_ = -1;
    if (taskbar_) taskbar_->Hide();
    Send(0.0, false);
}

#pragma once
// An update's progress where the desktop shows a program's progress besides its window:
//  - Linux: the launcher entry that the docks of KDE, GNOME (Dash to Dock, Ubuntu Dock) and
//    others read, Unity's com.canonical.Unity.LauncherEntry "Update" signal on the session
//    bus, naming the program by its desktop file; only where Qt's D-Bus module is built in
//    (VELDO_HAVE_QTDBUS) and a session bus is named in the environment (none is launched
//    for it), and not on the offscreen platform, which has no desktop;
//  - Windows: the taskbar button (platform/TaskbarProgress.h).
// Elsewhere nothing. Window thread only.
#include <QString>
#include <cstdint>
#include <memory>

#ifdef VELDO_HAVE_QTDBUS
#include <QDBusMessage>
#endif

class QWidget;
class TaskbarProgress;

class DesktopProgress {
public:
    explicit DesktopProgress(QWidget* window);
    ~DesktopProgress();

    // `done` of `total` (bytes); sent again only when the whole percentage changes.
    void Show(std::uint64_t done, std::uint64_t total);
    void Hide();

#ifdef VELDO_HAVE_QTDBUS
    // The launcher entry's signal for the program's desktop file `desktopId`
    // ("example.dravolenracing.VeldoUsbLink"): progress 0 to 1 and whether it is shown.
    static QDBusMessage LauncherEntryUpdate(const QString& desktopId, double progress, bool visible);
#endif

private:
    void Send(double progress, bool visible);

    QWidget* window_;
    std::unique_ptr<TaskbarProgress> taskbar_;
    bool launcherEntry_ = false;  // a session bus to tell
    int shownPercent_ = -1;       // -1: hidden
};

// The launcher entry's progress signal as the docks of KDE and GNOME read it: Unity's
// LauncherEntry interface, the program named by its desktop file, the progress from 0 to 1
// and whether it is shown. (Built where Qt's D-Bus module is; nothing is sent on a bus.)
#include <gtest/gtest.h>

#include "app/DesktopProgress.h"

#ifdef VELDO_HAVE_QTDBUS
#include <QVariantMap>

TEST(DesktopProgress, TheLauncherEntrySignalNamesTheProgramAndItsProgress)
{
    struct Case {
        double progress;
        bool visible;
    };
    for (const Case c : {Case{0.25, true}, Case{1.0, true}, Case{0.0, false}}) {
        SCOPED_TRACE(c.progress);
        const QDBusMessage message = DesktopProgress::LauncherEntryUpdate(
            QStringLiteral("example.dravolenracing.VeldoUsbLink"), c.progress, c.visible);
        EXPECT_EQ(message.type(), QDBusMessage::SignalMessage);
        EXPECT_EQ(message.interface(), QStringLiteral("com.canonical.Unity.LauncherEntry"));
        EXPECT_EQ(message.member(), QStringLiteral("Update"));
        ASSERT_EQ(message.arguments().size(), 2);
        EXPECT_EQ(message.arguments()[0].toString(),
                  QStringLiteral("application://example.dravolenracing.VeldoUsbLink.desktop"));
        const QVariantMap properties = message.arguments()[1].toMap();
        EXPECT_EQ(properties.value(QStringLiteral("progress")).toDouble(), c.progress);
        EXPECT_EQ(properties.value(QStringLiteral("progress-visible")).toBool(), c.visible);
        EXPECT_EQ(properties.size(), 2);
    }
}
#endif

#include "app/tour/Tour.h"

#include <QAction>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdio>

#include "app/AppIds.h"
#include "app/CDravolen_SetupDlg.h"
#include "ui/pages/FirmwarePageIds.h"
#include "app/MainWindowIds.h"
#include "ui/controls/CBitComboBox.h"
#include "ui/controls/CxSkinButton.h"
#include "ui/pages/CFirmwareUpdate.h"
#include "ui/pages/MessageBoxes.h"

namespace {

constexpr int kStepTimeoutMs = 60000;

}  // namespace

struct Tour::State : MessageBoxes {
    QString folder;
    int shot = 0;
    CDravolen_SetupDlg* window = nullptr;

    void Save(const QString& name, const QImage& image)
    {
        const QString path =
            QDir(folder).filePath(QStringLiteral("%1-%2.png").arg(++shot, 2, 10, QLatin1Char('0')).arg(name));
        if (image.save(path))
            std::printf("%s\n", QDir::toNativeSeparators(path).toUtf8().constData());
        else
            std::fprintf(stderr, "tour: could not write %s\n", path.toUtf8().constData());
        std::fflush(stdout);
    }
    void Shoot(const QString& name)
    {
        QTest::qWait(250);  // let the last changes paint
        Save(name, window->grab().toImage());
    }

    // A real box, saved over the window, then answered as the user would. A box the window
    // shows while it is being set up (a missing information file) comes before the tour
    // has a window to grab: it is saved on its own.
    void Show(QWidget* owner, const QString& text, const QString& title, MessageIcon icon) override
    {
        QMessageBox box(icon == MessageIcon::Error ? QMessageBox::Critical : QMessageBox::NoIcon, title, text,
                        QMessageBox::Ok, owner);
        QTimer::singleShot(700, &box, [this, &box] {
            SaveOver(QStringLiteral("message"), &box);
            QTest::mouseClick(box.button(QMessageBox::Ok), Qt::LeftButton);
        });
        box.exec();
    }
    // A question about the file (damaged, or for another model than the ESC), as the
    // window asks it, saved over the window and answered Yes so that the tour goes on.
    bool Ask(QWidget* owner, const QString& text, const QString& title) override
    {
        QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::Yes | QMessageBox::No, owner);
        box.setDefaultButton(QMessageBox::No);
        QTimer::singleShot(700, &box, [this, &box] {
            SaveOver(QStringLiteral("question"), &box);
            QTest::mouseClick(box.button(QMessageBox::Yes), Qt::LeftButton);
        });
        return box.exec() == QMessageBox::Yes;
    }
    // A dialog saved in the middle of the window, as it opens over it.
    void SaveOver(const QString& name, QWidget* dialog)
    {
        const QImage boxImage = dialog->grab().toImage();
        QImage image = window && window->isVisible() ? window->grab().toImage() : QImage();
        if (image.isNull()) {
            image = boxImage;
        } else {
            QPainter painter(&image);
            painter.drawImage((image.width() - boxImage.width()) / 2, (image.height() - boxImage.height()) / 2,
                              boxImage);
        }
        Save(name, image);
    }

    bool Step(const char* what, const std::function<bool()>& condition)
    {
        if (QTest::qWaitFor(condition, kStepTimeoutMs)) return true;
        std::fprintf(stderr, "tour: gave up waiting for %s\n", what);
        Shoot(QStringLiteral("gave-up"));
        return false;
    }

    bool RunUpdate(const QString& name)
    {
        CFirmwareUpdate* page = window->firmwarePage();
        bool ended = false;
        const auto connection =
            QObject::connect(window, &CDravolen_SetupDlg::updateEnded, window, [&] { ended = true; });
        QTest::mouseClick(page, Qt::LeftButton, {}, QPoint(515, 142));  // the ESC start area
        if (!Step("the update to start", [&] { return page->escProgress->isVisible() || ended; })) return false;
        if (!ended &&
            Step("the progress", [&] { return page->escProgress->Caption() != QLatin1String("0%") || ended; }) &&
            !ended) {
            (void)QTest::qWaitFor([&] { return page->escProgress->Caption().remove(u'%').toInt() >= 30 || ended; },
                                  kStepTimeoutMs);
            if (!ended) Shoot(name + QStringLiteral("-progress"));
            // The check before Finished: 99% and its note, for about two seconds.
            const QString firstNote = page->escProgress->Note();
            (void)QTest::qWaitFor(
                [&] {
                    return (page->escProgress->Caption() == QLatin1String("99%") &&
                            page->escProgress->Note() != firstNote) ||
                           ended;
                },
                kStepTimeoutMs);
            if (!ended) Shoot(name + QStringLiteral("-checking"));
        }
        if (!Step("the update's end", [&] { return ended; })) return false;
        QObject::disconnect(connection);
        const int after = page->ResultBitmap(FirmwarePageIds::kEscResult);
        Shoot(name + (after == FirmwarePageIds::kBmpFinished ? QStringLiteral("-finished")
                      : after == FirmwarePageIds::kBmpFailed ? QStringLiteral("-failed")
                                                             : QStringLiteral("-ended")));
        return true;
    }
};

QString TourFolderFromEnvironment()
{
    return qEnvironmentVariable("VELDO_TOUR");
}

Tour::Tour(QString folder) : state_(std::make_unique<State>())
{
    state_->folder = std::move(folder);
    QDir().mkpath(state_->folder);
}

Tour::~Tour() = default;

MessageBoxes& Tour::Boxes()
{
    return *state_;
}

bool Tour::Run(CDravolen_SetupDlg& window)
{
    using namespace MainWindowIds;
    State& s = *state_;
    s.window = &window;
    bool ok = QTest::qWaitForWindowExposed(&window);
    QTest::qWait(500);
    s.Shoot(QStringLiteral("start"));

    // Device, Esc: the link is found, then the ESC answers and is identified. With
    // VELDO_TOUR_PRACTICE=1 the practice device's ESC stands in for it.
    const bool practice = qEnvironmentVariable("VELDO_TOUR_PRACTICE") == QLatin1String("1");
    window.action(practice ? AppIds::kCmdPracticeEsc : kCmdEsc)->trigger();
    CFirmwareUpdate* page = window.firmwarePage();
    ok = ok && s.Step("the USB lamp", [&] { return window.shownBitmap(kLampUsb) == kBmpLampOn; });
    ok = ok && s.Step("the ESC lamp and its firmware", [&] {
        return window.shownBitmap(kLampEsc) == kBmpLampOn && !page->escNowFirmware->text().isEmpty();
    });
    if (ok && practice) {
        // The Device menu open on the practice's items, drawn over the window.
        QMenu* device = nullptr;
        for (QAction* title : window.menuBar()->actions())
            if (title->menu() && title->menu()->actions().contains(window.action(AppIds::kCmdPracticeEsc)))
                device = title->menu();
        if (device) {
            const QRect titleRect = window.menuBar()->actionGeometry(device->menuAction());
            device->popup(window.menuBar()->mapToGlobal(titleRect.bottomLeft()));
            QTest::qWait(400);
            QImage image = window.grab().toImage();
            QPainter painter(&image);
            painter.drawImage(window.mapFromGlobal(device->pos()), device->grab().toImage());
            painter.end();
            s.Save(QStringLiteral("practice-menu"), image);
            device->hide();
        }
    }
    if (ok) {
        s.Shoot(QStringLiteral("esc-connected"));
        std::printf("ESC firmware: %s\n", page->escNowFirmware->text().toUtf8().constData());
    }

    if (ok) {
        QTest::mouseClick(window.selector(kSelectorFirmware), Qt::LeftButton, {}, QPoint(100, 12));
        ok = s.Step("the firmware page", [&] { return page->isVisible(); });
    }
    if (ok) {
        s.Shoot(QStringLiteral("firmware-page"));
        // What the ESC chooser offers, one line, in its order.
        QStringList offered;
        for (int i = 0; i < page->escFirmwareList->count(); ++i)
            offered.append(page->escFirmwareList->itemText(i).trimmed());
        std::printf("ESC files: %s\n", offered.join(QStringLiteral(", ")).toUtf8().constData());
        // The file named by VELDO_TOUR_FILE (default the full-size sample), else the first.
        const QString wanted = qEnvironmentVariable("VELDO_TOUR_FILE", QStringLiteral("Vextor_V1.5"));
        CBitComboBox* chooser = page->escFirmwareList;
        chooser->setFocus();
        const int target = std::max(0, chooser->findText(QLatin1Char(' ') + wanted));
        for (int i = 0; i <= target && chooser->currentIndex() != target; ++i) QTest::keyClick(chooser, Qt::Key_Down);
        ok = s.Step("a chosen file", [&] { return page->escFirmwareList->currentIndex() >= 0; });
    }
    if (ok) {
        s.Shoot(QStringLiteral("file-chosen"));
        ok = s.RunUpdate(QStringLiteral("update"));
    }
    if (ok) {
        // The next heartbeats identify the device again.
        QTest::qWait(1500);
        s.Shoot(QStringLiteral("after-update"));
        std::printf("ESC firmware after the update: %s\n", page->escNowFirmware->text().toUtf8().constData());
    }
    if (ok && qEnvironmentVariable("VELDO_TOUR_AGAIN") == QLatin1String("1")) {
        // The practice device fails the second update when asked to.
        if (practice) window.action(AppIds::kCmdPracticeFail)->trigger();
        ok = s.RunUpdate(QStringLiteral("second-update"));
    }

    // After a failed update (which closes the port) the link and the ESC are found again
    // within a few ticks.
    (void)QTest::qWaitFor(
        [&] { return window.controller().port.IsOpen() && window.shownBitmap(kLampEsc) == kBmpLampOn; }, 5000);
    QTest::mouseClick(window.selector(kSelectorSupport), Qt::LeftButton, {}, QPoint(100, 12));
    QTest::mouseMove(window.supportPage(), QPoint(825, 110));  // over the top product: the hand cursor
    s.Shoot(QStringLiteral("support-page"));
    // The About box, as Help › About opens it.
    const QMetaObject::Connection about =
        QObject::connect(&window, &CDravolen_SetupDlg::aboutBoxOpened, &window, [&s](QDialog* box) {
            QTimer::singleShot(500, box, [&s, box] {
                s.SaveOver(QStringLiteral("about"), box);
                box->accept();
            });
        });
    window.action(AppIds::kCmdAbout)->trigger();
    QObject::disconnect(about);
    // The closed box's last events are handled before the window closes, as between the
    // other steps (once in four runs under a loaded Wine, the program crashed at its end
    // when the window closed at once).
    QTest::qWait(250);
    window.accept();
    return ok;
}

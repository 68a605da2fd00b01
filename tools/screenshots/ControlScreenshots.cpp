// veldo-control-screenshots FOLDER: pictures of the skinned controls in each of their looks,
// drawn with the program's own bitmaps, for docs/controls/. Run it offscreen:
//   QT_QPA_PLATFORM=offscreen build/tools/veldo-control-screenshots docs/controls
// The pointer is driven as a user's would be (through the window, with Qt Test's mouse
// functions), so hover, press and drop-down looks are the real ones. It exits with 1 when
// a look could not be reached or a picture could not be written.
#include "tests/gui/controls/ControlTestSupport.h"
#include "ui/controls/Bitmaps.h"
#include "ui/controls/CBitComboBox.h"
#include "ui/controls/CxSkinButton.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QFile>

#include <cstdio>
#include <string>
#include <utility>

using namespace controls_test;

namespace {

// Writes the pictures into one folder and remembers whether anything went wrong.
class Shots {
public:
    explicit Shots(QString folder) : folder_(std::move(folder)) {}

    void Save(QWidget* widget, const QString& name)
    {
        const QString path = folder_ + QLatin1Char('/') + name + QStringLiteral(".png");
        if (!widget->grab().save(path))
            Fail("cannot write " + path.toStdString());
        else
            std::printf("%s\n", qPrintable(path));
    }
    // A look that must be reached before its picture is taken.
    bool Check(bool reached, const char* what)
    {
        if (!reached) Fail(std::string("not reached: ") + what);
        return reached;
    }
    bool Failed() const { return failed_; }

private:
    void Fail(const std::string& why)
    {
        std::fprintf(stderr, "veldo-control-screenshots: %s\n", why.c_str());
        failed_ = true;
    }

    QString folder_;
    bool failed_ = false;
};

// The left panel's black behind the controls.
void PaintBlack(Host& host)
{
    QPalette black = host.window.palette();
    black.setColor(QPalette::Window, Qt::black);
    host.window.setPalette(black);
    host.window.setAutoFillBackground(true);
}

void PageSelectors(Shots& shots)
{
    // As in the main window's left panel: support selector over firmware selector.
    Host host;
    PaintBlack(host);
    host.window.resize(250, 80);
    auto* support = new CxSkinButton(&host.window);
    support->Attach(ButtonStyle::kAutoRadioButton);
    support->LoadSkin(149, 148, 150);
    support->setGeometry(30, 5, 200, 25);
    auto* firmware = new CxSkinButton(&host.window);
    firmware->Attach(ButtonStyle::kAutoRadioButton);
    firmware->LoadSkin(146, 145, 147);
    firmware->setGeometry(30, 40, 200, 25);
    support->show();
    firmware->show();

    support->SetCheck(true);
    QCoreApplication::sendPostedEvents();
    shots.Save(&host.window, QStringLiteral("selectors-support-checked"));

    Move(firmware, QPoint(50, 10));
    if (shots.Check(firmware->IsHovering(), "the firmware selector under the pointer"))
        shots.Save(&host.window, QStringLiteral("selectors-firmware-hover"));

    Click(firmware, QPoint(50, 10));
    if (shots.Check(WaitFor([&] { return support->GetCheck() == 0; }), "the firmware selector checked by a click")) {
        Move(&host.window, QPoint(5, 75));
        shots.Save(&host.window, QStringLiteral("selectors-firmware-checked"));
    }

    firmware->SetCheck(false);
    support->SetCheck(true);
    firmware->setEnabled(false);
    shots.Save(&host.window, QStringLiteral("selectors-firmware-disabled"));
}

void ProgressDisplay(Shots& shots)
{
    Host host;
    PaintBlack(host);
    host.window.resize(170, 95);
    auto* progress = new CxSkinButton(&host.window);
    progress->Attach(ButtonStyle::kOwnerDraw);
    progress->setGeometry(10, 10, 150, 75);
    progress->LoadSkin(179, 179, 179);
    progress->setText(QStringLiteral("0%"));
    QFont arial(QStringLiteral("Arial"));
    arial.setPointSize(20);
    progress->setFont(arial);
    progress->captionColor = QColor(247, 148, 29);
    progress->show();
    shots.Save(&host.window, QStringLiteral("progress-normal"));
    progress->setText(QStringLiteral("57%"));
    progress->SetCheck(true);
    shots.Save(&host.window, QStringLiteral("progress-checked"));
    progress->SetCheck(false);
    progress->setEnabled(false);
    shots.Save(&host.window, QStringLiteral("progress-disabled"));
}

void FirmwareChooser(Shots& shots)
{
    Host host;
    PaintBlack(host);
    host.window.resize(250, 40);
    auto* chooser = new CBitComboBox(&host.window);
    chooser->fontFace = QStringLiteral("Microsoft Sans Serif");
    chooser->fontSize = 85;
    chooser->setGeometry(10, 10, 230, 20);
    for (const char* name : {"VELDO_ESC_V2.1", "VELDO_ESC_V1.8", "VELDO_ESC_V2.0_LongNameForTheDropDownList"})
        chooser->addItem(QString::fromLatin1(name));
    chooser->show();
    shots.Save(&host.window, QStringLiteral("chooser-empty-normal"));
    chooser->setCurrentIndex(chooser->findText(QStringLiteral("VELDO_ESC_V2.0_LongNameForTheDropDownList")));
    shots.Save(&host.window, QStringLiteral("chooser-long-text-cut"));
    chooser->setCurrentIndex(chooser->findText(QStringLiteral("VELDO_ESC_V2.1")));
    shots.Save(&host.window, QStringLiteral("chooser-normal"));
    Move(chooser, QPoint(30, 10));
    shots.Save(&host.window, QStringLiteral("chooser-hot"));
    Press(chooser, QPoint(30, 10));
    shots.Save(&host.window, QStringLiteral("chooser-pressed"));
    QAbstractItemView* list = chooser->view();
    if (shots.Check(WaitFor([&] { return list->isVisible(); }), "the dropped list"))
        shots.Save(list->window(), QStringLiteral("chooser-list"));
    Release(chooser, QPoint(30, 10));
    chooser->hidePopup();
    if (shots.Check(WaitFor([&] { return !list->isVisible(); }), "the list closed again"))
        shots.Save(&host.window, QStringLiteral("chooser-hot-after-release"));
}

// The chooser as the firmware page has it: its own font is the page's "MS Shell Dlg" 7
// (9 pixels), smaller than the 8.5-point items, whose rows still hold their underscores.
void FirmwareChooserOnThePage(Shots& shots)
{
    Host host;
    PaintBlack(host);
    host.window.resize(250, 40);
    auto* chooser = new CBitComboBox(&host.window);
    QFont pageFont(QStringLiteral("MS Shell Dlg"));
    pageFont.setPixelSize(9);
    chooser->setFont(pageFont);
    chooser->fontFace = QStringLiteral("Microsoft Sans Serif");
    chooser->fontSize = 85;
    chooser->setGeometry(10, 10, 230, 20);
    for (const char* name : {"Rapid_V2.0", "Rapid_V1.9", "Vextor_V1.5"}) chooser->addItem(QString::fromLatin1(name));
    chooser->setCurrentIndex(chooser->findText(QStringLiteral("Rapid_V2.0")));
    chooser->show();
    chooser->showPopup();
    QAbstractItemView* list = chooser->view();
    if (shots.Check(WaitFor([&] { return list->isVisible(); }), "the dropped list on the page"))
        shots.Save(list->window(), QStringLiteral("chooser-list-underscores"));
    chooser->hidePopup();
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "Usage: veldo-control-screenshots FOLDER\n");
        return 64;
    }
    QApplication app(argc, argv);
    const QString folder = QString::fromLocal8Bit(argv[1]);
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "veldo-control-screenshots: cannot make %s\n", argv[1]);
        return 1;
    }
    if (!QFile::exists(BitmapResourcePath(179)) || !QFile::exists(BitmapResourcePath(181))) {
        std::fprintf(stderr, "veldo-control-screenshots: the program's bitmaps are not compiled in\n");
        return 1;
    }
    Shots shots(folder);
    PageSelectors(shots);
    ProgressDisplay(shots);
    FirmwareChooser(shots);
    FirmwareChooserOnThePage(shots);
    return shots.Failed() ? 1 : 0;
}

#include "ui/pages/CUserSupport.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPalette>
#include <QRect>

#include "firmware/DataFolders.h"
#include "firmware/FirmwareCatalogue.h"
#include "platform/ProfileFile.h"
#include "ui/controls/AccessibleParts.h"
#include "ui/pages/DialogUnits.h"
#include "ui/pages/PageBitmap.h"
#include "ui/pages/PageIds.h"

namespace {

// The keys of the PRODUCT LINK section, in reading order: four products, then "MAIN".
constexpr std::array<const char*, 5> kLinkKeys = {"VELDO-ORVA", "VELDO-PLAVO", "VELDO-TESK", "VELDO-KVR", "MAIN"};
// What a screen reader says for each area, by hit (the homepage first, then the products).
constexpr std::array<const char*, 5> kLinkNames = {QT_TRANSLATE_NOOP("CUserSupport", "Dravolen Racing homepage"),
                                                   "VELDO ORVA", "VELDO PLAVO", "VELDO TESK", "VELDO KVR"};

// The words of the picture's text panel, in reading order, and where the picture draws them
// (in its own pixels): what a screen reader reads of the page besides the links. Step 4
// names the firmware page's result as that page says it ("Finished").
struct PictureWords {
    AccessiblePart part;
    QRect place;
    int step;  // 1..4 for the numbered steps, 0 for the other words
    const char* text;
};
const PictureWords kPictureWords[] = {
    {AccessiblePart::Heading, {36, 76, 318, 28}, 0, QT_TRANSLATE_NOOP("CUserSupport", "Keep your VELDO up to date")},
    {AccessiblePart::Text,
     {36, 106, 420, 44},
     0,
     QT_TRANSLATE_NOOP("CUserSupport", "Thank you for racing with VELDO. New firmware brings your speed controller and "
                                       "program card the latest features and fixes.")},
    {AccessiblePart::Text,
     {36, 174, 420, 26},
     1,
     QT_TRANSLATE_NOOP("CUserSupport", "Connect the ESC or the program card to the USB Link.")},
    {AccessiblePart::Text,
     {36, 226, 420, 26},
     2,
     QT_TRANSLATE_NOOP("CUserSupport", "Choose the device in the Device menu: its lamp lights up.")},
    {AccessiblePart::Text,
     {36, 278, 420, 26},
     3,
     QT_TRANSLATE_NOOP("CUserSupport", "Open Firmware, pick a file and click firmware save.")},
    {AccessiblePart::Text,
     {36, 330, 420, 26},
     4,
     QT_TRANSLATE_NOOP("CUserSupport", "Keep the device connected until the display reads Finished.")},
    {AccessiblePart::Text,
     {36, 388, 404, 40},
     0,
     QT_TRANSLATE_NOOP("CUserSupport", "Click a product on the right to open its page, or visit our home page for "
                                       "manuals, set-up guides and news.")},
};

AreaRect AreaOf(const QWidget* marker)
{
    const QRect r = marker->geometry();
    return AreaRect{r.x(), r.y(), r.x() + r.width(), r.y() + r.height()};
}

}  // namespace

std::string DefaultProductLink(const std::string& key)
{
    if (key == "MAIN") return kMakerWebHost;
    return std::string("http://") + kMakerWebHost + "/product/" + key + "/";
}

CUserSupport::CUserSupport(QWidget* parent) : CUserSupport(parent, Options{}) {}

CUserSupport::CUserSupport(QWidget* parent, Options options) : QWidget(parent), options_(std::move(options))
{
    // Template 151: a child page in "MS Shell Dlg" 8, 718 x 427 dialog units.
    const DialogBaseUnits units = BaseUnitsOf(TemplateFont(QStringLiteral("MS Shell Dlg"), 8));
    setFont(TemplateFont(QStringLiteral("MS Shell Dlg"), 8));
    resize(MapDialogRect(units, 0, 0, 718, 427).size());
    setAutoFillBackground(true);
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
    setMouseTracking(true);

    // The picture shows bitmap 157 unscaled; a picture control takes its bitmap's size.
    picture_ = new QLabel(this);
    const QPixmap page = PageBitmap(SupportPageIds::kBmpPage, picture_->devicePixelRatioF());
    picture_->setPixmap(page);
    picture_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    const QRect place = MapDialogRect(units, 7, 7, 555, 285);
    picture_->setGeometry(QRect(place.topLeft(), page.isNull() ? place.size() : page.deviceIndependentSize().toSize()));
    picture_->setAttribute(Qt::WA_TransparentForMouseEvents);
    SetAccessiblePart(picture_, AccessiblePart::Text, tr("Dravolen Racing user support"));
    // The picture's words as its parts, in reading order: empty widgets over the places
    // where it draws them, so a screen reader reads them (and frames each where it stands).
    for (const PictureWords& words : kPictureWords) {
        auto* part = new QWidget(picture_);
        part->setGeometry(words.place);
        part->setAttribute(Qt::WA_TransparentForMouseEvents);
        const QString text = tr(words.text);
        SetAccessiblePart(part, words.part, words.step > 0 ? QStringLiteral("%1. %2").arg(words.step).arg(text) : text);
        pictureWords_.push_back(part);
    }

    // The five group boxes only carry the positions of the clickable areas.
    const std::array<QRect, 5> templatePlaces = {
        MapDialogRect(units, 567, 17, 113, 53), MapDialogRect(units, 567, 88, 113, 53),
        MapDialogRect(units, 567, 159, 113, 53), MapDialogRect(units, 572, 230, 113, 53),
        MapDialogRect(units, 293, 302, 81, 37)};
    for (std::size_t i = 0; i < markers_.size(); ++i) {
        markers_[i] = new QGroupBox(QStringLiteral("Static"), this);
        markers_[i]->setGeometry(templatePlaces[i]);
        markers_[i]->setAttribute(Qt::WA_TransparentForMouseEvents);
    }

    // Made after the picture, in reading order (the products down the column, then the
    // homepage), so the tab order follows them. They draw nothing: the picture shows each
    // area, the focus mark frames the one with the focus. The mouse goes through them to the
    // page, whose click rules stay the only ones.
    for (int hit : {1, 2, 3, 4, 0}) {
        auto* area = new QWidget(this);
        area->setFocusPolicy(Qt::TabFocus);
        area->setAttribute(Qt::WA_TransparentForMouseEvents);
        area->installEventFilter(this);
        SetAccessiblePart(area, AccessiblePart::Link, tr(kLinkNames[static_cast<std::size_t>(hit)]));
        links_[static_cast<std::size_t>(hit)] = area;
    }
    for (QGroupBox* box : markers_) SetAccessiblePart(box, AccessiblePart::Decoration);
    SetAccessiblePart(this, AccessiblePart::Container, tr("User Support"));

    OnInitDialog();
}

QWidget* CUserSupport::link(int hit) const
{
    return hit >= 0 && hit < static_cast<int>(links_.size()) ? links_[static_cast<std::size_t>(hit)] : nullptr;
}

bool CUserSupport::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        for (std::size_t hit = 0; hit < links_.size(); ++hit) {
            if (watched != links_[hit]) continue;
            const auto* key = static_cast<QKeyEvent*>(event);
            const bool plain = key->modifiers() == Qt::NoModifier || key->modifiers() == Qt::KeypadModifier;
            if (plain && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Space)) {
                Open(LinkOfHit(static_cast<int>(hit)));
                return true;  // Enter here opens the link; it does not end the window
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

QGroupBox* CUserSupport::marker(int id) const
{
    const int index = id - SupportPageIds::kProductArea0;
    return (index >= 0 && index < static_cast<int>(markers_.size())) ? markers_[index] : nullptr;
}

void CUserSupport::OnInitDialog()
{
    // Markers of the four products in a column, the homepage below the middle.
    for (int i = 0; i < 4; ++i) markers_[i]->setGeometry(700, 60 + 120 * i, 250, 100);
    markers_[4]->setGeometry(500, 500, 150, 60);
    for (auto* box : markers_) box->hide();

    const std::string path = options_.configPath.empty() ? GetProgramFolder() + "/config.ini" : options_.configPath;
    std::array<QString, 5> values;
    for (std::size_t i = 0; i < kLinkKeys.size(); ++i)
        values[i] = QString::fromStdString(
            ReadProfileString(path, kProductLinkSection, kLinkKeys[i], DefaultProductLink(kLinkKeys[i])));
    for (int i = 0; i < 4; ++i) productLink[i] = values[i];
    homeLink = values[4];

    homeArea = AreaOf(markers_[4]);
    for (int i = 0; i < 4; ++i) productArea[i] = AreaOf(markers_[i]);
    links_[0]->setGeometry(markers_[4]->geometry());
    for (int i = 0; i < 4; ++i)
        links_[static_cast<std::size_t>(i) + 1]->setGeometry(markers_[static_cast<std::size_t>(i)]->geometry());
    // The address is the link's description, as a browser shows a link's target.
    for (std::size_t hit = 0; hit < links_.size(); ++hit)
        links_[hit]->setAccessibleDescription(LinkOfHit(static_cast<int>(hit)));
}

int CUserSupport::HitTest(const QPoint& point) const
{
    if (homeArea.Contains(point.x(), point.y())) return 0;
    for (int i = 0; i < 4; ++i)
        if (productArea[i].Contains(point.x(), point.y())) return i + 1;
    return -1;
}

QString CUserSupport::LinkOfHit(int hit) const
{
    if (hit == 0) return homeLink;
    if (hit >= 1 && hit <= 4) return productLink[hit - 1];
    return {};
}

void CUserSupport::mousePressEvent(QMouseEvent* event)
{
    // Only a plain left click opens: no Shift, no Ctrl, no other mouse button held.
    const bool plainLeft = event->button() == Qt::LeftButton && event->buttons() == Qt::LeftButton &&
                           !(event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier));
    const int hit = HitTest(event->position().toPoint());
    if (plainLeft && hit >= 0) Open(LinkOfHit(hit));
    QWidget::mousePressEvent(event);
}

void CUserSupport::mouseMoveEvent(QMouseEvent* event)
{
    if (HitTest(event->position().toPoint()) >= 0)
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
    QWidget::mouseMoveEvent(event);
}

void CUserSupport::Open(const QString& address)
{
    const auto url = BrowsableUrl(address);
    if (!url) return;  // not an http or https address: never handed to the browser
    if (options_.openBrowser)
        options_.openBrowser(*url);
    else
        DefaultBrowserOpener()(*url);
}

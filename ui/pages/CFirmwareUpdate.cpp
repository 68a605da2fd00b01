#include "ui/pages/CFirmwareUpdate.h"

#include <QAccessible>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPalette>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QThread>
#include <QSignalBlocker>
#include <utility>

#include "firmware/DataFolders.h"
#include "firmware/FirmwareCatalogue.h"
#include "platform/NativePath.h"
#include "ui/pages/FirmwarePageIds.h"
#include "ui/controls/AccessibleParts.h"
#include "ui/controls/Bitmaps.h"
#include "ui/controls/ControlConstants.h"
#include "ui/controls/CBitComboBox.h"
#include "ui/controls/CxSkinButton.h"
#include "ui/pages/DialogUnits.h"
#include "ui/pages/MessageBoxes.h"

using namespace FirmwarePageIds;

namespace {

// Controls of the page that only this file names.
constexpr int kSectionsFrame = 1063;
constexpr int kInfoFrame = 1064;
constexpr int kEscTitle = 1065;
constexpr int kEscSeparator = 1066;
constexpr int kEscNowLabel = 1052;
constexpr int kEscChangeLabel = 1053;
constexpr int kCardTitle = 1068;
constexpr int kCardSeparator = 1070;
constexpr int kCardNowLabel = 1059;
constexpr int kCardChangeLabel = 1058;
constexpr int kInfoTitle = 1074;
// Its bitmaps.
constexpr int kBmpSectionsFrame = 162;
constexpr int kBmpInfoFrame = 163;
constexpr int kBmpEscTitle = 165;
constexpr int kBmpSeparator = 167;
constexpr int kBmpCardStart = 168;
constexpr int kBmpEscStart = 169;
constexpr int kBmpCardTitle = 172;
constexpr int kBmpInfoTitle = 180;

// A section of the page per device, each built and described by the same steps.
struct Section {
    FirmwarePageIds::SectionIds ids;
    int title, titleBitmap, separator, nowLabel, changeLabel, startBitmap;
    QLineEdit* CFirmwareUpdate::*nowEdit;
    CBitComboBox* CFirmwareUpdate::*chooser;
    CxSkinButton* CFirmwareUpdate::*progress;
    const char* heading;  // the title's words
    const char* name;     // the section's name in the other controls' names
    struct {
        const char* text;
        const char* comment;
    } startName;                  // the start area's name, a text of its own per section
    const char* chooseFirstText;  // a start click with no file chosen
};
const Section kPageSections[] = {
    {SectionOf(UpdateDevice::Esc), kEscTitle, kBmpEscTitle, kEscSeparator, kEscNowLabel, kEscChangeLabel, kBmpEscStart,
     &CFirmwareUpdate::escNowFirmware, &CFirmwareUpdate::escFirmwareList, &CFirmwareUpdate::escProgress,
     QT_TRANSLATE_NOOP("CFirmwareUpdate", "ESC firmware"), QT_TRANSLATE_NOOP("CFirmwareUpdate", "ESC"),
     QT_TRANSLATE_NOOP3("CFirmwareUpdate", "%1 firmware save", "ESC section"),
     QT_TRANSLATE_NOOP("CFirmwareUpdate", "Please select ESC Firmware version!")},
    {SectionOf(UpdateDevice::ProgramCard), kCardTitle, kBmpCardTitle, kCardSeparator, kCardNowLabel, kCardChangeLabel,
     kBmpCardStart, &CFirmwareUpdate::cardNowFirmware, &CFirmwareUpdate::cardFirmwareList,
     &CFirmwareUpdate::cardProgress, QT_TRANSLATE_NOOP("CFirmwareUpdate", "Program card firmware"),
     QT_TRANSLATE_NOOP("CFirmwareUpdate", "Program card"),
     QT_TRANSLATE_NOOP3("CFirmwareUpdate", "%1 firmware save", "program card section"),
     QT_TRANSLATE_NOOP("CFirmwareUpdate", "Please select Program Card Firmware version!")},
};

const Section& PageSectionOf(UpdateDevice device)
{
    return kPageSections[static_cast<int>(device)];
}

const QColor kLabelText(234, 234, 234);
const QColor kEditFace(58, 58, 58);
const QColor kProgressCaption(247, 148, 29);

AreaRect AreaOf(const QWidget* w)
{
    const QRect r = w->geometry();
    return AreaRect{r.x(), r.y(), r.x() + r.width(), r.y() + r.height()};
}

// The information file is 8-bit text: UTF-8 when it is valid UTF-8, otherwise one
// character per byte (Latin-1). Its CR LF line ends become plain line ends.
QString InformationText(const std::string& bytes)
{
    QString text = QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
    if (text.contains(QChar::ReplacementCharacter))
        text = QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

// The bytes of a chooser entry, kept as the item's data.
QByteArray EntryBytes(const std::string& entry)
{
    return QByteArray(entry.data(), static_cast<qsizetype>(entry.size()));
}

// The line that ends an information text cut at its cap.
QString TruncationNote()
{
    return CFirmwareUpdate::tr("[...] (the file is longer than %1 KiB; the rest is not shown)")
        .arg(kFirmwareInformationMaxBytes / 1024);
}

// What a screen reader meets on the page: the pictures' words as names and roles, the
// labels tied to their fields, each field named with its section.
void DescribeParts(QWidget* page, const std::map<int, QWidget*>& controls)
{
    SetAccessiblePart(page, AccessiblePart::Container, CFirmwareUpdate::tr("Firmware"));
    for (int id : {kSectionsFrame, kInfoFrame, kEscSeparator, kCardSeparator})
        SetAccessiblePart(controls.at(id), AccessiblePart::Decoration);
    for (const Section& s : kPageSections)
        SetAccessiblePart(controls.at(s.title), AccessiblePart::Heading, CFirmwareUpdate::tr(s.heading));
    SetAccessiblePart(controls.at(kInfoTitle), AccessiblePart::Heading, CFirmwareUpdate::tr("Firmware information"));
    controls.at(kInfoEdit)->setAccessibleName(CFirmwareUpdate::tr("Firmware information"));

    // The start area's name is one text per section, told apart for the translators: the
    // section's name takes a different article in it ("auf den Regler", "auf die
    // Programmierkarte").
    for (const Section& s : kPageSections) {
        const QString name = CFirmwareUpdate::tr(s.name);
        static_cast<QLabel*>(controls.at(s.nowLabel))->setBuddy(controls.at(s.ids.nowFirmware));
        static_cast<QLabel*>(controls.at(s.changeLabel))->setBuddy(controls.at(s.ids.chooser));
        controls.at(s.ids.nowFirmware)->setAccessibleName(CFirmwareUpdate::tr("Now Firmware (%1)").arg(name));
        SetAccessiblePart(controls.at(s.ids.chooser), AccessiblePart::Chooser,
                          CFirmwareUpdate::tr("Change Firmware (%1)").arg(name));
        SetAccessiblePart(controls.at(s.ids.startArea), AccessiblePart::PushArea,
                          CFirmwareUpdate::tr(s.startName.text, s.startName.comment).arg(name));
        SetAccessiblePart(controls.at(s.ids.progress), AccessiblePart::Progress,
                          CFirmwareUpdate::tr("%1 update progress").arg(name));
        SetAccessiblePart(controls.at(s.ids.result), AccessiblePart::Text, ResultText(kBmpReady));
        controls.at(s.ids.result)->setAccessibleDescription(CFirmwareUpdate::tr("%1 update result").arg(name));
    }
}

}  // namespace

QString ResultText(int bitmapId)
{
    switch (bitmapId) {
    case kBmpFinished: return CFirmwareUpdate::tr("Finished");
    case kBmpFailed: return CFirmwareUpdate::tr("Failed");
    default: return CFirmwareUpdate::tr("Ready");
    }
}

QFont PointFont(const QString& face, int tenths)
{
    QFont font(face);
    font.setPixelSize(MulDiv(tenths, 96, 720));
    return font;
}

CFirmwareUpdate::CFirmwareUpdate(QWidget* parent) : CFirmwareUpdate(parent, Options{}) {}

CFirmwareUpdate::CFirmwareUpdate(QWidget* parent, Options options) : QWidget(parent), options_(std::move(options))
{
    if (options_.devices == nullptr) ownDevices_ = std::make_unique<DeviceTable>();
    devices_ = options_.devices != nullptr ? options_.devices : ownDevices_.get();
    // The page's template (153) is in "MS Shell Dlg" 7; every control is placed in pixels.
    setFont(TemplateFont(QStringLiteral("MS Shell Dlg"), 7));
    setAutoFillBackground(true);
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    black.setColor(QPalette::WindowText, kLabelText);
    setPalette(black);
    setMouseTracking(true);

    // Created in the template's order: the two frames first, so they lie beneath the rest.
    AddPicture(kSectionsFrame, kBmpSectionsFrame);
    AddPicture(kInfoFrame, kBmpInfoFrame);
    // Each section in the same order: the ESC's, then the card's.
    for (const Section& s : kPageSections) {
        AddPicture(s.title, s.titleBitmap);
        AddPicture(s.separator, kBmpSeparator);
        AddLabel(s.nowLabel, tr("Now Firmware"));
        QLineEdit*& now = this->*s.nowEdit;
        now = new QLineEdit(this);
        controls_[s.ids.nowFirmware] = now;
        AddLabel(s.changeLabel, tr("Change Firmware"));
        CBitComboBox*& chooser = this->*s.chooser;
        chooser = new CBitComboBox(this);
        controls_[s.ids.chooser] = chooser;
        AddPicture(s.ids.startArea, s.startBitmap);
        CxSkinButton*& progress = this->*s.progress;
        progress = new CxSkinButton(this);
        progress->Attach(ButtonStyle::kOwnerDraw);  // drawn by the page: a check-box-kind skin button
        controls_[s.ids.progress] = progress;
        AddPicture(s.ids.result, kBmpReady);
        resultBitmaps_[s.ids.result] = kBmpReady;
    }
    AddPicture(kInfoTitle, kBmpInfoTitle);
    infoEdit = new QPlainTextEdit(this);
    controls_[kInfoEdit] = infoEdit;

    // The two read-only edits of the firmware names, text centred.
    for (QLineEdit* edit : {escNowFirmware, cardNowFirmware}) {
        edit->setReadOnly(true);
        edit->setFrame(false);
        edit->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        edit->setFocusPolicy(Qt::NoFocus);
    }
    infoEdit->setReadOnly(true);
    infoEdit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    infoEdit->setFrameShape(QFrame::NoFrame);

    // The start areas take the focus from the keyboard, each after its chooser (their
    // order of creation); Space or Enter on one acts as a click on it. Enter on a chooser
    // confirms the choice and does not reach the window, where it would end the program.
    for (int id : {kEscStartArea, kCardStartArea}) {
        controls_.at(id)->setFocusPolicy(Qt::TabFocus);
        controls_.at(id)->installEventFilter(this);
    }
    escFirmwareList->installEventFilter(this);
    cardFirmwareList->installEventFilter(this);
    DescribeParts(this, controls_);

    // With a table of its own the page refreshes itself, from another thread through Qt's
    // queue; the window hands its refreshes over itself (app/WindowThreadHandOver.h says why).
    if (ownDevices_) {
        ownDevices_->refresh = [this] {
            if (QThread::currentThread() == thread())
                UpdateData();
            else
                QMetaObject::invokeMethod(
                    this, [this] { UpdateData(); }, Qt::QueuedConnection);
        };
    }

    OnInitDialog();
}

CFirmwareUpdate::~CFirmwareUpdate()
{
    if (ownDevices_) ownDevices_->refresh = nullptr;
}

QLabel* CFirmwareUpdate::AddPicture(int id, int bitmapId)
{
    // A picture shows its bitmap unscaled from its top-left corner, clipped to the control,
    // and lets clicks and moves through to the page.
    auto* picture = new QLabel(this);
    picture->setPixmap(LoadBitmapResource(bitmapId, picture->devicePixelRatioF()));
    picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    picture->setAttribute(Qt::WA_TransparentForMouseEvents);
    controls_[id] = picture;
    return picture;
}

QLabel* CFirmwareUpdate::AddLabel(int id, const QString& text)
{
    auto* label = new QLabel(text, this);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);  // a static text starts at its top-left corner
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    controls_[id] = label;
    return label;
}

QWidget* CFirmwareUpdate::Control(int id) const
{
    const auto it = controls_.find(id);
    return it == controls_.end() ? nullptr : it->second;
}

void CFirmwareUpdate::OnInitDialog()
{
    escFirmwareList->fontFace = QStringLiteral("Microsoft Sans Serif");
    escFirmwareList->fontSize = listFontSize;
    cardFirmwareList->fontFace = QStringLiteral("Microsoft Sans Serif");
    cardFirmwareList->fontSize = listFontSize;

    struct Place {
        int id, x, y, width, height;
    };
    static constexpr Place places[] = {
        {kSectionsFrame, 20, 50, 600, 520},   {kInfoFrame, 650, 0, 330, 620},    {kEscTitle, 200, 40, 180, 32},
        {kEscSeparator, 70, 70, 420, 10},     {kEscNowLabel, 60, 135, 100, 20},  {kEscNowFirmware, 180, 133, 230, 28},
        {kEscChangeLabel, 60, 205, 100, 20},  {kEscChooser, 180, 205, 230, 20},  {kEscStartArea, 440, 105, 150, 75},
        {kEscProgress, 440, 180, 150, 75},    {kEscResult, 440, 180, 150, 75},   {kCardTitle, 170, 290, 270, 32},
        {kCardSeparator, 70, 320, 420, 10},   {kCardNowLabel, 60, 390, 100, 20}, {kCardNowFirmware, 180, 390, 230, 28},
        {kCardChangeLabel, 60, 460, 100, 20}, {kCardChooser, 180, 460, 230, 20}, {kCardStartArea, 440, 355, 150, 75},
        {kCardProgress, 440, 430, 150, 75},   {kCardResult, 440, 430, 150, 75},  {kInfoTitle, 680, 25, 250, 37},
        {kInfoEdit, 665, 70, 300, 525},
    };
    for (const Place& p : places) {
        controls_.at(p.id)->setGeometry(p.x, p.y, p.width, p.height);
        if (p.id == kEscProgress || p.id == kCardProgress) {
            auto* progress = static_cast<CxSkinButton*>(controls_.at(p.id));
            progress->LoadSkin(kBmpProgressSkin, kBmpProgressSkin, kBmpProgressSkin);
            progress->hide();
        }
    }

    // Colours and fonts: light grey labels in Arial 9 on black; the two firmware names
    // white on dark grey in the choosers' font; the information text in Arial 8.
    const QFont labelFont = PointFont(QStringLiteral("Arial"), 90);
    for (int id : {kEscNowLabel, kEscChangeLabel, kCardNowLabel, kCardChangeLabel}) {
        controls_.at(id)->setFont(labelFont);
        QPalette p = controls_.at(id)->palette();
        p.setColor(QPalette::WindowText, kLabelText);
        controls_.at(id)->setPalette(p);
    }
    for (QLineEdit* edit : {escNowFirmware, cardNowFirmware}) {
        QPalette p = edit->palette();
        for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            p.setColor(group, QPalette::Base, kEditFace);
            p.setColor(group, QPalette::Window, kEditFace);
            p.setColor(group, QPalette::Text, Qt::white);
        }
        edit->setPalette(p);
        edit->setAutoFillBackground(true);
    }
    {
        QPalette p = infoEdit->palette();
        for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            p.setColor(group, QPalette::Base, Qt::black);
            p.setColor(group, QPalette::Text, kLabelText);
        }
        infoEdit->setPalette(p);
        infoEdit->setFont(PointFont(QStringLiteral("Arial"), 80));
    }

    programFolder = options_.programFolder.empty() ? GetProgramFolder() : options_.programFolder;

    // A missing or unreadable information file, or one that is not a regular file (a
    // FIFO, a device, a folder), is reported with its name; the page still finishes its
    // set-up, so the choosers and the start areas work. Only the file's first part is
    // read (see LoadFirmwareInformation): no file can hold the window up. The file is the
    // window's language's, the English one where that language has none; a file of the
    // user's own comes first (ResolveInformationFile).
    const std::string informationPath =
        ResolveInformationFile(InformationFolders(programFolder, UserFirmwareFolderPath()), options_.language);
    FirmwareInformation information;
    try {
        information = LoadFirmwareInformation(informationPath);
    } catch (const FirmwareFileError& error) {
        // The path with the system's own separators (C:\users\...\FirmwareInformation.txt on Windows).
        Message(tr("Cannot read the file \"%1\".").arg(QString::fromStdString(NativeSeparators(error.path()))),
                ApplicationTitle(), true);
    }

    FillChoosers();
    escFirmwareList->setCurrentIndex(-1);
    cardFirmwareList->setCurrentIndex(-1);
    FollowFolders();

    QString shown = InformationText(information.text);
    if (information.truncated) shown += TruncationNote();
    infoEdit->setPlainText(shown);

    const QFont progressFont = PointFont(QStringLiteral("Arial"), 200);
    for (CxSkinButton* progress : {escProgress, cardProgress}) {
        // A display, not a control: it never takes the focus (Space would push it).
        progress->setFocusPolicy(Qt::NoFocus);
        progress->SetValueCaption(QStringLiteral("0%"));
        progress->setFont(progressFont);
        progress->captionColor = kProgressCaption;
    }

    escStartRect = AreaOf(controls_.at(kEscStartArea));
    cardStartRect = AreaOf(controls_.at(kCardStartArea));
    escResultRect = AreaOf(controls_.at(kEscResult));
    cardResultRect = AreaOf(controls_.at(kCardResult));

    // The firmware names in the choosers' font; the text sits 5 pixels lower than usual.
    const QFont nameFont = PointFont(QStringLiteral("Microsoft Sans Serif"), listFontSize);
    for (QLineEdit* edit : {escNowFirmware, cardNowFirmware}) {
        edit->setFont(nameFont);
        edit->setTextMargins(0, 5, 0, 0);
    }
}

void CFirmwareUpdate::UpdateData()
{
    const auto shown = [this](const std::string& name) {
        return name.empty() ? QString() : QString::fromStdString(name) + nowFirmwareMark;
    };
    escNowFirmware->setText(shown(devices().escFirmwareName()));
    cardNowFirmware->setText(shown(devices().cardFirmwareName()));
}

void CFirmwareUpdate::SetResultBitmap(int controlId, int bitmapId)
{
    auto* image = qobject_cast<QLabel*>(Control(controlId));
    if (!image) return;
    image->setPixmap(LoadBitmapResource(bitmapId, image->devicePixelRatioF()));
    // Qt announces every new name, also an unchanged one: only a change is said.
    if (const QString name = ResultText(bitmapId); image->accessibleName() != name) image->setAccessibleName(name);
    resultBitmaps_[controlId] = bitmapId;
}

int CFirmwareUpdate::ResultBitmap(int controlId) const
{
    const auto it = resultBitmaps_.find(controlId);
    return it == resultBitmaps_.end() ? 0 : it->second;
}

void CFirmwareUpdate::SetProgressText(int controlId, const QString& text)
{
    if (auto* progress = qobject_cast<CxSkinButton*>(Control(controlId))) {
        progress->SetValueCaption(text);
        AnnounceProgressValue(progress);
    }
}

void CFirmwareUpdate::SetProgressNote(int controlId, const QString& note, const QString& description)
{
    if (auto* progress = qobject_cast<CxSkinButton*>(Control(controlId))) {
        progress->SetNote(note);
        progress->setToolTip(description);
        if (progress->accessibleDescription() != description) {
            progress->setAccessibleDescription(description);
            QAccessibleEvent event(progress, QAccessible::DescriptionChanged);
            QAccessible::updateAccessibility(&event);
        }
    }
}

std::string CFirmwareUpdate::UserFirmwareFolderPath() const
{
    if (!options_.userFirmwareFolder.empty()) return options_.userFirmwareFolder;
    return options_.programFolder.empty() ? UserFirmwareFolder() : std::string();
}

std::vector<std::string> CFirmwareUpdate::FirmwareFolderList() const
{
    return FirmwareFolders(programFolder, UserFirmwareFolderPath());
}

void CFirmwareUpdate::FillChoosers()
{
    std::vector<std::string> escFiles;
    std::vector<std::string> cardFiles;
    ScanFirmwareFolders(FirmwareFolderList(), escFiles, cardFiles);
    // A file name is bytes: each item keeps its entry's bytes, and the text shown is
    // those bytes as UTF-8 (a name that is not valid UTF-8 shows replacement characters).
    // Each chooser is filled at once and sorted once (a user's folder may hold thousands).
    for (auto [chooser, entries] : {std::pair{escFirmwareList, &escFiles}, std::pair{cardFirmwareList, &cardFiles}}) {
        QList<CBitComboBox::Item> items;
        items.reserve(static_cast<qsizetype>(entries->size()));
        for (const auto& entry : *entries) items.append({QString::fromStdString(entry), EntryBytes(entry)});
        chooser->AddItems(items);
    }
}

void CFirmwareUpdate::RefillChoosers()
{
    const QVariant escChoice = escFirmwareList->currentData();
    const QVariant cardChoice = cardFirmwareList->currentData();
    for (CBitComboBox* chooser : {escFirmwareList, cardFirmwareList}) {
        const QSignalBlocker quiet(chooser);
        chooser->clear();
    }
    FillChoosers();
    for (auto [chooser, choice] : {std::pair{escFirmwareList, escChoice}, std::pair{cardFirmwareList, cardChoice}}) {
        const QSignalBlocker quiet(chooser);
        chooser->setCurrentIndex(choice.isValid() ? chooser->findData(choice) : -1);
    }
}

bool CFirmwareUpdate::ChooseFile(UpdateDevice device, const std::string& fileName)
{
    CBitComboBox* chooser = this->*PageSectionOf(device).chooser;
    const int index = chooser->findData(EntryBytes(CatalogueEntry(fileName)));
    if (index < 0) return false;
    chooser->setCurrentIndex(index);
    return true;
}

void CFirmwareUpdate::FollowFolders()
{
    // A file saved into a listed folder (or taken away) shows up without a restart: the
    // folders are listed again whenever the window becomes the active one, which is when a
    // user comes back from the file manager or a download. No folder is held open for it:
    // a watch would keep a handle on the user's folder (on Windows that stands in the way of
    // removing or renaming it) for a change the user can only act on in this window.
    if (window() != this) window()->installEventFilter(this);
}

void CFirmwareUpdate::Message(const QString& text, const QString& title, bool error)
{
    MessageBoxes& boxes = options_.messageBoxes ? *options_.messageBoxes : DefaultMessageBoxes();
    boxes.Show(window(), text, title, error ? MessageIcon::Error : MessageIcon::None);
}

void CFirmwareUpdate::StartClick(UpdateDevice device, CBitComboBox* chooser, const char* message)
{
    const int selection = chooser->currentIndex();
    if (selection < 0) {
        Message(tr(message), ApplicationTitle(), false);
        return;
    }
    // The entry's own bytes, not its shown text: that would lose a name's bytes that are
    // not UTF-8.
    const QByteArray entry = chooser->itemData(selection).toByteArray();
    UpdateDeviceRecord& record = devices()[device];
    const std::string name = EntryToFileName(entry.toStdString(), record.description.fileExtension);
    if (name.empty()) return;
    record.chosenFile = name;
    record.updateRequested = 1;
}

void CFirmwareUpdate::StartArea(int areaId)
{
    for (const Section& s : kPageSections) {
        if (s.ids.startArea == areaId) StartClick(s.ids.device, this->*s.chooser, s.chooseFirstText);
    }
}

void CFirmwareUpdate::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        const QPoint p = event->position().toPoint();
        if (escStartRect.Contains(p.x(), p.y()))
            StartArea(kEscStartArea);
        else if (cardStartRect.Contains(p.x(), p.y()))
            StartArea(kCardStartArea);
    }
    QWidget::mousePressEvent(event);
}

bool CFirmwareUpdate::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::WindowActivate && watched == window()) {
        // Not while a list is open: its rows stay as the user sees them.
        if (!escFirmwareList->view()->isVisible() && !cardFirmwareList->view()->isVisible()) RefillChoosers();
        return QWidget::eventFilter(watched, event);
    }
    if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool plain = (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (plain && enter && (watched == escFirmwareList || watched == cardFirmwareList)) return true;
    if (plain && (enter || key->key() == Qt::Key_Space)) {
        for (int id : {kEscStartArea, kCardStartArea}) {
            if (watched != controls_.at(id)) continue;
            // One start for each press, as for each click: a held key's repeats add none.
            if (!key->isAutoRepeat()) StartArea(id);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void CFirmwareUpdate::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    if (escStartRect.Contains(p.x(), p.y()) || cardStartRect.Contains(p.x(), p.y()))
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
    QWidget::mouseMoveEvent(event);
}

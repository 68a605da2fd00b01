// The window as a screen reader meets it, through Qt's accessibility interfaces in-process:
// the names, roles, states and values of every control a user acts on or reads, and the
// changes announced while the link connects and an update runs.
#include "gui/app/AppFixture.h"

#include "app/AppIds.h"
#include "app/WindowLanguage.h"
#include "support/MenuTexts.h"
#include "ui/pages/CUserSupport.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QLabel>
#include <QPlainTextEdit>
#include <chrono>
#include <mutex>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>
#include <private/qguiapplication_p.h>

using namespace FirmwarePageIds;
using namespace MainWindowIds;

namespace {

// An announcement as the screen reader received it: what it was about and what that
// object said of itself at that moment.
struct Announcement {
    QObject* object;
    QAccessible::Event type;
    QString name;
    bool checked;
    QVariant value;
    bool checkChanged = false;  // a state change of the check mark
    std::chrono::steady_clock::time_point at = std::chrono::steady_clock::now();
};

std::mutex announcementsMutex;
std::vector<Announcement> announcements;

void RecordAnnouncement(QAccessibleEvent* event)
{
    QAccessibleInterface* iface = event->accessibleInterface();
    Announcement a{event->object(), event->type(), iface ? iface->text(QAccessible::Name) : QString(),
                   iface && iface->state().checked, QVariant()};
    if (event->type() == QAccessible::ValueChanged) a.value = static_cast<QAccessibleValueChangeEvent*>(event)->value();
    if (event->type() == QAccessible::StateChanged)
        a.checkChanged = static_cast<QAccessibleStateChangeEvent*>(event)->changedStates().checked;
    const std::lock_guard<std::mutex> lock(announcementsMutex);
    announcements.push_back(a);
}

class AccessibilityTest : public AppTest {
protected:
    // Qt passes accessibility events on only while its platform accessibility is active,
    // as it is once a screen reader is there: switched on before the window is built.
    void SetUp() override
    {
        {
            const std::lock_guard<std::mutex> lock(announcementsMutex);
            announcements.clear();
        }
        previousHandler_ = QAccessible::installUpdateHandler(RecordAnnouncement);
        platform_ = QGuiApplicationPrivate::platformIntegration()->accessibility();
        ASSERT_NE(platform_, nullptr);
        platform_->setActive(true);
        ASSERT_TRUE(QAccessible::isActive());
    }
    void TearDown() override
    {
        AppTest::TearDown();
        WindowLanguage::Install(QStringLiteral("en"));
        if (platform_) platform_->setActive(false);
        QAccessible::installUpdateHandler(previousHandler_);
    }

    // Every interface below `root`, depth first, not below `stop`.
    static void Walk(QAccessibleInterface* root, std::vector<QAccessibleInterface*>& found, QObject* stop)
    {
        for (int i = 0; i < root->childCount(); ++i) {
            if (QAccessibleInterface* child = root->child(i)) {
                found.push_back(child);
                if (child->object() != stop) Walk(child, found, stop);
            }
        }
    }
    std::vector<QAccessibleInterface*> Tree(QObject* from = nullptr, QObject* stop = nullptr)
    {
        std::vector<QAccessibleInterface*> found;
        Walk(QAccessible::queryAccessibleInterface(from ? from : &W()), found, stop);
        return found;
    }
    // The one interface of the window's tree with this name and role (null when there is
    // none or more than one).
    QAccessibleInterface* Find(const QString& name, QAccessible::Role role)
    {
        QAccessibleInterface* match = nullptr;
        for (QAccessibleInterface* iface : Tree()) {
            if (iface->text(QAccessible::Name) == name && iface->role() == role) {
                if (match) return nullptr;
                match = iface;
            }
        }
        return match;
    }
    static QAccessibleInterface* Of(QObject* object) { return QAccessible::queryAccessibleInterface(object); }
    // What was announced about the object (of state changes, those of the check mark).
    static std::vector<Announcement> Announced(QObject* object, QAccessible::Event type)
    {
        const std::lock_guard<std::mutex> lock(announcementsMutex);
        std::vector<Announcement> found;
        for (const Announcement& a : announcements)
            if (a.object == object && a.type == type && (type != QAccessible::StateChanged || a.checkChanged))
                found.push_back(a);
        return found;
    }
    static void ForgetAnnouncements()
    {
        const std::lock_guard<std::mutex> lock(announcementsMutex);
        announcements.clear();
    }
    // The label a field is labelled by (its Label relation).
    static QString LabelOf(QAccessibleInterface* field)
    {
        const auto relations = field->relations(QAccessible::Label);
        return relations.size() == 1 ? relations.front().first->text(QAccessible::Name) : QString();
    }

    QAccessible::UpdateHandler previousHandler_ = nullptr;
    QPlatformAccessibility* platform_ = nullptr;
    int ended_ = 0;
};

TEST_F(AccessibilityTest, EveryControlIsFoundByItsNameAndRole)
{
    Start(SimDevice::Esc);
    struct Expected {
        const char* name;
        QAccessible::Role role;
        QObject* object;  // the widget it stands for, where the test can name it
    };
    const Expected expected[] = {
        {"User Support", QAccessible::RadioButton, W().selector(kSelectorSupport)},
        {"Firmware", QAccessible::RadioButton, W().selector(kSelectorFirmware)},
        {"USB Connected: off", QAccessible::StatusBar, W().control(kLampUsb)},
        {"ESC Connected: off", QAccessible::StatusBar, W().control(kLampEsc)},
        {"Program Card Connected: off", QAccessible::StatusBar, W().control(kLampCard)},
        {"Device connection status", QAccessible::Heading, nullptr},
        {"Select a device: ESC or Program Card", QAccessible::StaticText, W().control(kPrompt)},
        {"ESC firmware", QAccessible::Heading, nullptr},
        {"Program card firmware", QAccessible::Heading, nullptr},
        {"Firmware information", QAccessible::Heading, nullptr},
        {"Firmware information", QAccessible::EditableText, Page().infoEdit},
        {"Now Firmware (ESC)", QAccessible::EditableText, Page().escNowFirmware},
        {"Now Firmware (Program card)", QAccessible::EditableText, Page().cardNowFirmware},
        {"Change Firmware (ESC)", QAccessible::ComboBox, Page().escFirmwareList},
        {"Change Firmware (Program card)", QAccessible::ComboBox, Page().cardFirmwareList},
        {"ESC firmware save", QAccessible::Button, Page().Control(kEscStartArea)},
        {"Program card firmware save", QAccessible::Button, Page().Control(kCardStartArea)},
        {"ESC update progress", QAccessible::ProgressBar, Page().escProgress},
        {"Program card update progress", QAccessible::ProgressBar, Page().cardProgress},
        {"Dravolen Racing homepage", QAccessible::Link, W().supportPage()->link(0)},
        {"VELDO ORVA", QAccessible::Link, W().supportPage()->link(1)},
        {"VELDO PLAVO", QAccessible::Link, W().supportPage()->link(2)},
        {"VELDO TESK", QAccessible::Link, W().supportPage()->link(3)},
        {"VELDO KVR", QAccessible::Link, W().supportPage()->link(4)},
        {"Dravolen Racing user support", QAccessible::StaticText, W().supportPage()->picture()},
    };
    for (const Expected& e : expected) {
        QAccessibleInterface* found = Find(QString::fromLatin1(e.name), e.role);
        ASSERT_NE(found, nullptr) << e.name << " (role " << e.role << ")";
        if (e.object) {
            EXPECT_EQ(found->object(), e.object) << e.name;
        }
    }

    // A support link says where it goes and opens it when pressed.
    QAccessibleInterface* plavo = Of(W().supportPage()->link(2));
    EXPECT_EQ(plavo->text(QAccessible::Description), W().supportPage()->productLink[1]);
    plavo->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    ASSERT_EQ(opened_.size(), 1u);
    EXPECT_EQ(opened_[0], W().supportPage()->productLink[1]);

    // The result areas say their words, each with its section.
    for (int id : {kEscResult, kCardResult}) {
        QAccessibleInterface* result = Of(Page().Control(id));
        EXPECT_EQ(result->role(), QAccessible::StaticText);
        EXPECT_EQ(result->text(QAccessible::Name), "Ready");
    }
    EXPECT_EQ(Of(Page().Control(kEscResult))->text(QAccessible::Description), "ESC update result");
    EXPECT_EQ(Of(Page().Control(kCardResult))->text(QAccessible::Description), "Program card update result");

    // Logos, frames, separators and the lamps' labels are left out: no picture is met
    // without words, in the left panel or on the firmware page.
    std::vector<QAccessibleInterface*> met = Tree(W().clientArea(), W().control(AppIds::kPageArea));
    for (QWidget* shown : {static_cast<QWidget*>(W().firmwarePage()), static_cast<QWidget*>(W().supportPage())}) {
        const std::vector<QAccessibleInterface*> page = Tree(shown);
        met.insert(met.end(), page.begin(), page.end());
    }
    EXPECT_GT(met.size(), 20u);
    {
        for (QAccessibleInterface* iface : met) {
            EXPECT_FALSE(iface->role() == QAccessible::Graphic && iface->text(QAccessible::Name).isEmpty())
                << "an unnamed picture: " << iface->object()->metaObject()->className();
        }
    }

    // The selectors are checkable; the support page is shown, the firmware page cannot be
    // chosen before a device is.
    const QAccessible::State support = Of(W().selector(kSelectorSupport))->state();
    const QAccessible::State firmware = Of(W().selector(kSelectorFirmware))->state();
    EXPECT_TRUE(support.checkable && support.checked && !support.disabled);
    EXPECT_TRUE(firmware.checkable && !firmware.checked && firmware.disabled);

    // The fields are tied to their labels; a chooser's value is its item, without the
    // blank the list puts before it.
    EXPECT_EQ(LabelOf(Of(Page().escNowFirmware)), "Now Firmware");
    EXPECT_EQ(LabelOf(Of(Page().cardFirmwareList)), "Change Firmware");
    QAccessibleInterface* chooser = Of(Page().escFirmwareList);
    EXPECT_EQ(chooser->text(QAccessible::Value), "");
    ChooseFirst(Page().escFirmwareList);
    EXPECT_EQ(chooser->text(QAccessible::Value), "Vextor_V1.5");
    EXPECT_EQ(chooser->text(QAccessible::Name), "Change Firmware (ESC)");
    // Its list, closed or open, has the chosen row selected, and reads the rows without
    // the blank the list shows before them.
    QAccessibleInterface* list = chooser->child(0);
    ASSERT_NE(list, nullptr);
    ASSERT_NE(list->tableInterface(), nullptr);
    const QList<QAccessibleInterface*> selected = list->tableInterface()->selectedCells();
    ASSERT_EQ(selected.size(), 1);
    EXPECT_EQ(selected.front()->text(QAccessible::Name), "Vextor_V1.5");

    // A progress display is an indicator of 0 to 100 per cent.
    QAccessibleValueInterface* progress = Of(Page().escProgress)->valueInterface();
    ASSERT_NE(progress, nullptr);
    EXPECT_EQ(progress->minimumValue().toInt(), 0);
    EXPECT_EQ(progress->maximumValue().toInt(), 100);
    EXPECT_EQ(progress->currentValue().toInt(), 0);
}

// One object at a time says it has the focus: the focused control, and not besides it the
// chosen row of a chooser's closed list; while the list is open, the list and its row.
TEST_F(AccessibilityTest, OneObjectHasTheFocusAtATime)
{
    Start(SimDevice::Esc);
    ConnectAndOpenFirmwarePage(kCmdEsc);
    ChooseFirst(Page().escFirmwareList);
    const auto focused = [this] {
        std::vector<QAccessibleInterface*> found;
        for (QAccessibleInterface* iface : Tree())
            if (iface->state().focused) found.push_back(iface);
        return found;
    };
    const auto describe = [](const std::vector<QAccessibleInterface*>& list) {
        std::string said;
        for (QAccessibleInterface* iface : list)
            said += " [" + std::string(iface->object() ? iface->object()->metaObject()->className() : "?") + " role " +
                    std::to_string(iface->role()) + " \"" + iface->text(QAccessible::Name).toStdString() + "\"]";
        return said;
    };
    for (QWidget* widget :
         {static_cast<QWidget*>(Page().escFirmwareList), static_cast<QWidget*>(Page().cardFirmwareList),
          static_cast<QWidget*>(W().selector(kSelectorFirmware))}) {
        widget->activateWindow();
        widget->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(TickUntil([&] { return widget->hasFocus(); })) << widget->metaObject()->className();
        const auto now = focused();
        ASSERT_EQ(now.size(), 1u) << describe(now);
        EXPECT_EQ(now.front()->object(), widget) << describe(now);
    }

    // Open, the list has the focus and its chosen row is the focused one within it (as in
    // every list of Qt's), the chooser not; closed again, the chooser alone.
    CBitComboBox* chooser = Page().escFirmwareList;
    chooser->setFocus(Qt::TabFocusReason);
    chooser->showPopup();
    ASSERT_TRUE(TickUntil([&] { return chooser->view()->isVisible(); }));
    const auto open = focused();
    ASSERT_EQ(open.size(), 2u) << describe(open);
    EXPECT_EQ(open[0]->object(), chooser->view()) << describe(open);
    EXPECT_EQ(open[1]->role(), QAccessible::ListItem) << describe(open);
    EXPECT_EQ(open[1]->text(QAccessible::Name), "Vextor_V1.5");
    chooser->hidePopup();
    ASSERT_TRUE(WaitFor([&] { return !chooser->view()->isVisible(); }));
    // (The offscreen platform gives the window's activation back to no one: the focus is
    // set again.)
    W().activateWindow();
    chooser->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(WaitFor([&] { return chooser->hasFocus() && chooser->view()->currentIndex() == QModelIndex(); }));
    const auto closed = focused();
    ASSERT_EQ(closed.size(), 1u) << describe(closed);
    EXPECT_EQ(closed.front()->object(), chooser) << describe(closed);
}

TEST_F(AccessibilityTest, LampsAndSelectorsSayTheirStateAndAnnounceItsChanges)
{
    Start(SimDevice::Esc);
    QWidget* usb = W().control(kLampUsb);
    QWidget* esc = W().control(kLampEsc);
    QWidget* card = W().control(kLampCard);
    ForgetAnnouncements();

    Command(kCmdEsc);
    ASSERT_TRUE(TickUntil([&] { return W().controller().state == LinkState::DeviceConnected; }));
    EXPECT_EQ(Of(usb)->text(QAccessible::Name), "USB Connected: on");
    EXPECT_EQ(Of(esc)->text(QAccessible::Name), "ESC Connected: on");
    EXPECT_EQ(Of(card)->text(QAccessible::Name), "Program Card Connected: off");
    for (auto [lamp, name] : {std::pair{usb, "USB Connected: on"}, std::pair{esc, "ESC Connected: on"}}) {
        const auto said = Announced(lamp, QAccessible::NameChanged);
        ASSERT_EQ(said.size(), 1u) << name;
        EXPECT_EQ(said.front().name, name);
    }
    EXPECT_TRUE(Announced(card, QAccessible::NameChanged).empty()) << "a lamp that stays off says nothing";
    // Also as a change of state, which a screen reader says of an object without focus.
    EXPECT_TRUE(Of(usb)->state().checkable);
    EXPECT_TRUE(Of(usb)->state().checked);
    EXPECT_TRUE(Of(esc)->state().checked);
    EXPECT_FALSE(Of(card)->state().checked);
    for (QWidget* lamp : {usb, esc}) {
        const auto changed = Announced(lamp, QAccessible::StateChanged);
        ASSERT_EQ(changed.size(), 1u) << Of(lamp)->text(QAccessible::Name).toStdString();
        EXPECT_TRUE(changed.front().checked);
    }
    EXPECT_TRUE(Announced(card, QAccessible::StateChanged).empty());

    // Choosing the firmware page checks its selector and unchecks the other, both announced.
    ClickSelector(kSelectorFirmware);
    CxSkinButton* support = W().selector(kSelectorSupport);
    CxSkinButton* firmware = W().selector(kSelectorFirmware);
    EXPECT_TRUE(Of(firmware)->state().checked);
    EXPECT_FALSE(Of(support)->state().checked);
    const auto checked = Announced(firmware, QAccessible::StateChanged);
    const auto unchecked = Announced(support, QAccessible::StateChanged);
    ASSERT_EQ(checked.size(), 1u);
    ASSERT_EQ(unchecked.size(), 1u);
    EXPECT_TRUE(checked.front().checked);
    EXPECT_FALSE(unchecked.front().checked);

    // The device going away turns its lamp off, and the link going away the USB lamp, each said.
    ForgetAnnouncements();
    sim_->UpdateSettings([](SimSettings& s) { s.device = SimDevice::None; });
    Tick();
    EXPECT_EQ(Of(esc)->text(QAccessible::Name), "ESC Connected: off");
    ASSERT_EQ(Announced(esc, QAccessible::NameChanged).size(), 1u);
    EXPECT_EQ(Announced(esc, QAccessible::NameChanged).front().name, "ESC Connected: off");
    ASSERT_EQ(Announced(esc, QAccessible::StateChanged).size(), 1u);
    EXPECT_FALSE(Announced(esc, QAccessible::StateChanged).front().checked);
    EXPECT_TRUE(Announced(usb, QAccessible::StateChanged).empty());
    EXPECT_TRUE(Announced(usb, QAccessible::NameChanged).empty());
    sim_->Unplug();
    Tick();
    ASSERT_EQ(Announced(usb, QAccessible::NameChanged).size(), 1u);
    EXPECT_EQ(Announced(usb, QAccessible::NameChanged).front().name, "USB Connected: off");
}

TEST_F(AccessibilityTest, StartAreaPressedByAssistiveTechnologyUpdatesWithProgressAndResult)
{
    Start(SimDevice::Esc);
    QObject::connect(&W(), &CDravolen_SetupDlg::updateEnded, &W(), [this] { ++ended_; });
    ConnectAndOpenFirmwarePage(kCmdEsc);
    QAccessibleInterface* escStart = Of(Page().Control(kEscStartArea));
    QAccessibleInterface* cardStart = Of(Page().Control(kCardStartArea));
    ASSERT_NE(escStart->actionInterface(), nullptr);
    EXPECT_TRUE(escStart->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));

    // A press goes through the same checks as a click: nothing chosen, the same message.
    cardStart->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    ASSERT_EQ(boxes_.boxes.size(), 1u);
    EXPECT_EQ(boxes_.boxes[0].text, "Please select Program Card Firmware version!");
    EXPECT_EQ(Page().devices().cardUpdateRequested(), 0);

    ChooseFirst(Page().escFirmwareList);
    ForgetAnnouncements();
    escStart->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    ASSERT_EQ(Page().devices().escUpdateRequested(), 1);
    Tick();
    ASSERT_TRUE(WaitFor([&] { return ended_ >= 1; }));

    // The progress went up to 100, announced as values (its name never changed); the
    // result says Finished.
    EXPECT_TRUE(Announced(Page().escProgress, QAccessible::NameChanged).empty());
    const auto values = Announced(Page().escProgress, QAccessible::ValueChanged);
    ASSERT_GE(values.size(), 2u);
    EXPECT_EQ(values.front().value.toInt(), 0);
    EXPECT_EQ(values.back().value.toInt(), 100);
    // At most two values a second, each a new one: between two said values, but for the
    // first and the last (0, 100), half a second or more.
    for (std::size_t i = 1; i < values.size(); ++i) {
        EXPECT_NE(values[i].value, values[i - 1].value) << i;
        const int value = values[i].value.toInt();
        if (value != 0 && value != 100) {
            EXPECT_GE(values[i].at - values[i - 1].at, std::chrono::milliseconds(500)) << i << ": " << value;
        }
    }
    EXPECT_EQ(Of(Page().escProgress)->valueInterface()->currentValue().toInt(), 100);
    EXPECT_EQ(Of(Page().escProgress)->text(QAccessible::Value), "100%");
    QObject* result = Page().Control(kEscResult);
    EXPECT_EQ(Of(result)->text(QAccessible::Name), "Finished");
    const auto said = Announced(result, QAccessible::NameChanged);
    ASSERT_FALSE(said.empty());
    EXPECT_EQ(said.back().name, "Finished");
    EXPECT_EQ(Of(Page().Control(kCardResult))->text(QAccessible::Name), "Ready");
}

// The support page's picture is read as its words, in the window's language and in reading
// order: its heading, its introduction, the four steps and its closing line, each where the
// picture draws it. The last step warns not to unplug before the firmware page says
// Finished (in that page's word for it), the second names the Device menu as the menu bar
// shows it.
TEST_F(AccessibilityTest, SupportPicturesWordsAreReadInTheWindowsLanguage)
{
    struct Case {
        const char* language;
        const char* lastStep;
    };
    const Case cases[] = {
        {"en", "4. Keep the device connected until the display reads Finished."},
        {"de", "4. Lassen Sie das Gerät angeschlossen, bis „Fertig“ angezeigt wird."},
        {"zh_CN", "4. 请保持设备连接，直到显示“完成”。"},
        {"zh_TW", "4. 請保持裝置連接，直到顯示「完成」。"},
        {"ja", "4. 表示が「完了」になるまで、デバイスを接続したままにしてください。"},
        {"fr", "4. Laissez l’appareil branché jusqu’à l’affichage de «\u202fTerminé\u202f»."},
        {"es", "4. Mantenga el dispositivo conectado hasta que se muestre «Terminado»."},
        {"it", "4. Tieni collegato il dispositivo finché non compare «Completato»."},
    };
    QStringList english;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        AppTest::TearDown();
        ASSERT_TRUE(WindowLanguage::Install(QString::fromLatin1(c.language)));
        Start(SimDevice::Esc);
        CUserSupport* support = W().supportPage();
        QAccessibleInterface* picture = Of(support->picture());
        ASSERT_EQ(picture->childCount(), 7);
        ASSERT_EQ(support->pictureWords().size(), 7u);

        QStringList names;
        int previousTop = -1;
        for (int i = 0; i < picture->childCount(); ++i) {
            QAccessibleInterface* words = picture->child(i);
            ASSERT_NE(words, nullptr) << i;
            EXPECT_EQ(words->object(), support->pictureWords()[static_cast<std::size_t>(i)]) << i;
            EXPECT_EQ(words->role(), i == 0 ? QAccessible::Heading : QAccessible::StaticText) << i;
            EXPECT_FALSE(words->state().invisible) << i;
            EXPECT_EQ(picture->indexOfChild(words), i);
            // Over the picture, each below the one before.
            EXPECT_TRUE(picture->rect().contains(words->rect())) << i;
            EXPECT_GT(words->rect().top(), previousTop) << i;
            previousTop = words->rect().top();
            names << words->text(QAccessible::Name);
            EXPECT_FALSE(names.back().trimmed().isEmpty()) << i;
        }
        for (int step = 1; step <= 4; ++step)
            EXPECT_TRUE(names[step + 1].startsWith(QStringLiteral("%1. ").arg(step))) << names[step + 1].toStdString();
        EXPECT_EQ(names[5], QString::fromUtf8(c.lastStep));
        EXPECT_TRUE(names[5].contains(ResultText(kBmpFinished))) << names[5].toStdString();

        QAction* esc = W().action(kCmdEsc);
        ASSERT_NE(esc, nullptr);
        QString deviceMenu;
        for (QObject* owner : esc->associatedObjects())
            if (auto* menu = qobject_cast<QMenu*>(owner)) deviceMenu = MenuTextAsRead(menu->menuAction()->text());
        ASSERT_FALSE(deviceMenu.isEmpty());
        EXPECT_TRUE(names[3].contains(deviceMenu)) << names[3].toStdString() << " / " << deviceMenu.toStdString();

        if (english.isEmpty()) {
            english = names;
        } else {
            for (int i = 0; i < names.size(); ++i) EXPECT_NE(names[i], english[i]) << "left in English: " << i;
        }
    }
}

}  // namespace

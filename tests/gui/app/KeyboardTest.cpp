// The window from the keyboard alone: the menus' access letters, the tab order through the
// firmware page with its start areas, Space and Enter on a start area acting as a click,
// the keys that end the window, the focus mark that only keyboard use shows, and an ESC
// flashed over the simulated link without the mouse.
#include "gui/app/AppFixture.h"

#include <QAbstractItemView>
#include "ui/pages/CUserSupport.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>

#include "app/AppIds.h"
#include "ui/controls/CFocusMark.h"

using namespace FirmwarePageIds;
using namespace AppIds;
using namespace MainWindowIds;

namespace {

class KeyboardTest : public AppTest {
public:
    using AppTest::Page;
    using AppTest::W;
    QWidget* Area(int id) { return Page().Control(id); }

protected:
    void StartActive(SimDevice device)
    {
        Start(device);
        W().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&W()));
    }
    QWidget* Focus() const { return QApplication::focusWidget(); }
    // A key as the user types it: to the control that has the focus.
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(Focus() ? Focus() : &W(), key, modifiers);
        QCoreApplication::processEvents();
    }
    // Presses Tab until `target` has the focus; false after a round without it.
    bool TabTo(QWidget* target)
    {
        for (int i = 0; i < 20 && Focus() != target; ++i) Key(Qt::Key_Tab);
        return Focus() == target;
    }
    // The firmware page, opened with the mouse (no device needed).
    void OpenFirmwarePageByMouse()
    {
        Command(kCmdEsc);
        ClickSelector(kSelectorFirmware);
        ASSERT_TRUE(Page().isVisible());
    }
    CFocusMark* Mark() { return W().findChild<CFocusMark*>(); }
    // The window's pixels around a control, its focus mark's place included.
    QImage Around(QWidget* control)
    {
        const QRect r(control->mapTo(&W(), QPoint(0, 0)), control->size());
        return W().grab(r.adjusted(-4, -4, 4, 4)).toImage().convertToFormat(QImage::Format_RGB32);
    }

    bool ended_ = false;
};

TEST_F(KeyboardTest, FlashesTheSimulatedEscWithTheKeyboardAlone)
{
    StartActive(SimDevice::Esc);
    QObject::connect(&W(), &CDravolen_SetupDlg::updateEnded, &W(), [this] { ended_ = true; });

    // Device, Esc: Alt+D opens the menu, E chooses the item.
    Key(Qt::Key_D, Qt::AltModifier);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->actions().contains(W().action(kCmdEsc)));
    QTest::keyClick(menu, Qt::Key_E);
    QCoreApplication::processEvents();
    ASSERT_TRUE(W().action(kCmdEsc)->isChecked());
    ASSERT_TRUE(TickUntil([&] { return W().controller().state == LinkState::DeviceConnected; }));

    // Tab to the firmware selector, Space shows the firmware page.
    ASSERT_TRUE(TabTo(W().selector(kSelectorFirmware)));
    Key(Qt::Key_Space);
    ASSERT_TRUE(Page().isVisible());
    EXPECT_EQ(W().selector(kSelectorFirmware)->GetCheck(), 1);

    // The ESC chooser, an arrow for its first file, then its start area and Space.
    Key(Qt::Key_Tab);
    ASSERT_EQ(Focus(), Page().escFirmwareList);
    Key(Qt::Key_Down);
    EXPECT_EQ(Page().escFirmwareList->currentText().trimmed(), "Vextor_V1.5");
    Key(Qt::Key_Tab);
    ASSERT_EQ(Focus(), Area(kEscStartArea));
    ASSERT_NE(Mark(), nullptr);
    EXPECT_TRUE(Mark()->isVisible());
    EXPECT_EQ(Mark()->Target(), Area(kEscStartArea));
    // Slow acknowledgements keep the update running while the keys below are tried.
    sim_->UpdateSettings([](SimSettings& s) {
        SimFault late;
        late.kind = SimFaultKind::LateReply;
        late.delayMs = 150;
        s.Fault(SimExchange::EscPacket) = late;
    });
    Key(Qt::Key_Space);
    EXPECT_EQ(Page().devices().escUpdateRequested(), 1);
    EXPECT_EQ(Page().escFileName(), "Vextor_V1.5.mmc");

    Tick();  // starts the worker
    ASSERT_TRUE(W().IsUpdateRunning());
    // The progress display shows, it is not acted on: a round of Tabs passes it by (Space
    // on it would toggle its pushed look).
    ASSERT_TRUE(WaitFor([&] { return Page().escProgress->isVisible(); }));
    for (int i = 0; i < 12; ++i) {
        Key(Qt::Key_Tab);
        EXPECT_NE(Focus(), Page().escProgress);
        EXPECT_NE(Focus(), Page().cardProgress);
    }
    // Escape during the update: the close is refused with its message.
    Key(Qt::Key_Escape);
    EXPECT_TRUE(W().isVisible());
    ASSERT_TRUE(WaitFor([&] { return ended_; }));
    ASSERT_EQ(boxes_.boxes.size(), 1u);
    EXPECT_TRUE(boxes_.boxes[0].text.contains("update is running")) << boxes_.boxes[0].text.toStdString();
    EXPECT_EQ(Page().ResultBitmap(kEscResult), kBmpFinished);
    EXPECT_EQ(sim_->Record().AcceptedPackets().size(), kEscSampleLines.size());
    EXPECT_TRUE(TickUntil([&] { return Page().escNowFirmware->text() == "Vextor_V1.5"; }));
}

// Each start area comes right after its chooser; the order goes round.
TEST_F(KeyboardTest, StartAreasFollowTheirChoosersInTheTabOrder)
{
    StartActive(SimDevice::None);
    OpenFirmwarePageByMouse();
    ASSERT_TRUE(TabTo(W().selector(kSelectorFirmware)));
    const std::vector<QWidget*> order = {
        Page().escFirmwareList,         Area(kEscStartArea), Page().cardFirmwareList,
        Area(kCardStartArea),           Page().infoEdit,     W().selector(kSelectorSupport),
        W().selector(kSelectorFirmware)};
    for (std::size_t i = 0; i < order.size(); ++i) {
        Key(Qt::Key_Tab);
        EXPECT_EQ(Focus(), order[i]) << "Tab " << i + 1;
    }
    Key(Qt::Key_Backtab);
    EXPECT_EQ(Focus(), W().selector(kSelectorSupport));
}

// Space or Enter on a start area goes through the click's own checks and messages.
TEST_F(KeyboardTest, SpaceAndEnterOnAStartAreaActAsAClick)
{
    struct Section {
        int area;
        QPoint click;
        CBitComboBox* (*chooser)(CFirmwareUpdate&);
        UpdateDevice device;
        const char* file;
    };
    const Section sections[] = {
        {kEscStartArea, kEscStart, [](CFirmwareUpdate& p) { return p.escFirmwareList; }, UpdateDevice::Esc,
         "Vextor_V1.5.mmc"},
        {kCardStartArea, kCardStart, [](CFirmwareUpdate& p) { return p.cardFirmwareList; }, UpdateDevice::ProgramCard,
         "KVR_V1.40.xup"},
    };
    for (Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter}) {
        for (const Section& s : sections) {
            StartActive(SimDevice::None);
            OpenFirmwarePageByMouse();
            // Nothing chosen: the click's message, word for word, and no request.
            ClickPage(s.click);
            Area(s.area)->setFocus(Qt::TabFocusReason);
            Key(key);
            ASSERT_EQ(boxes_.boxes.size(), 2u) << key;
            EXPECT_EQ(boxes_.boxes[1].text, boxes_.boxes[0].text);
            EXPECT_EQ(boxes_.boxes[1].title, boxes_.boxes[0].title);
            EXPECT_EQ(boxes_.boxes[1].icon, boxes_.boxes[0].icon);
            EXPECT_EQ(Page().devices()[s.device].updateRequested.load(), 0);
            // A file chosen: the request is raised with that file, as by a click.
            ChooseFirst(s.chooser(Page()));
            Area(s.area)->setFocus(Qt::TabFocusReason);
            Key(key);
            EXPECT_EQ(Page().devices()[s.device].updateRequested.load(), 1) << key;
            EXPECT_EQ(Page().devices()[s.device].chosenFile, s.file);
            EXPECT_EQ(boxes_.boxes.size(), 2u);
            EXPECT_TRUE(W().isVisible()) << key;
            TearDown();
            boxes_.boxes.clear();
        }
    }
}

// Enter and Escape end the window, but Enter does not where it has a meaning of its own:
// on a start area (it starts), on a chooser (it confirms the choice) and on a page
// selector (it presses it).
TEST_F(KeyboardTest, EnterEndsTheWindowExceptOnAStartAreaAChooserOrASelector)
{
    struct KeyCase {
        const char* where;
        QWidget* (*control)(KeyboardTest&);
        Qt::Key key;
        bool ends;
        int result;
    };
    const KeyCase cases[] = {
        {"ESC chooser", [](KeyboardTest& t) -> QWidget* { return t.Page().escFirmwareList; }, Qt::Key_Return, false, 0},
        {"card chooser", [](KeyboardTest& t) -> QWidget* { return t.Page().cardFirmwareList; }, Qt::Key_Enter, false,
         0},
        {"ESC start area", [](KeyboardTest& t) { return t.Area(kEscStartArea); }, Qt::Key_Return, false, 0},
        {"ESC start area", [](KeyboardTest& t) { return t.Area(kEscStartArea); }, Qt::Key_Escape, true,
         QDialog::Rejected},
        {"ESC chooser", [](KeyboardTest& t) -> QWidget* { return t.Page().escFirmwareList; }, Qt::Key_Escape, true,
         QDialog::Rejected},
        {"firmware selector", [](KeyboardTest& t) -> QWidget* { return t.W().selector(kSelectorFirmware); },
         Qt::Key_Return, false, 0},
        {"support selector", [](KeyboardTest& t) -> QWidget* { return t.W().selector(kSelectorSupport); },
         Qt::Key_Escape, true, QDialog::Rejected},
        {"information text", [](KeyboardTest& t) -> QWidget* { return t.Page().infoEdit; }, Qt::Key_Return, true,
         QDialog::Accepted},
    };
    for (const KeyCase& c : cases) {
        StartActive(SimDevice::None);
        OpenFirmwarePageByMouse();
        c.control(*this)->setFocus(Qt::TabFocusReason);
        ASSERT_EQ(Focus(), c.control(*this)) << c.where;
        Key(c.key);
        EXPECT_EQ(!W().isVisible(), c.ends) << c.where << " " << c.key;
        if (c.ends) {
            EXPECT_EQ(W().result(), c.result) << c.where << " " << c.key;
        }
        TearDown();
        boxes_.boxes.clear();
    }
}

// The support page's five areas are links in the tab order, in reading order, each opened by
// Enter or Space with the window left open; the focus mark frames the one with the focus.
TEST_F(KeyboardTest, SupportLinksAreReachedAndOpenedFromTheKeyboard)
{
    StartActive(SimDevice::None);
    CUserSupport* support = W().supportPage();
    ASSERT_TRUE(support->isVisible());
    struct LinkCase {
        int hit;
        Qt::Key key;
        QString address;
    };
    const std::vector<LinkCase> cases = {
        {1, Qt::Key_Return, support->productLink[0]},       {2, Qt::Key_Space, support->productLink[1]},
        {3, Qt::Key_Enter, support->productLink[2]},        {4, Qt::Key_Space, support->productLink[3]},
        {0, Qt::Key_Return, "http://" + support->homeLink},  // a bare host opens as http
    };
    ASSERT_TRUE(TabTo(support->link(1)));
    for (const LinkCase& c : cases) {
        ASSERT_EQ(Focus(), support->link(c.hit)) << "link " << c.hit;
        ASSERT_NE(Mark(), nullptr);
        EXPECT_TRUE(Mark()->isVisible()) << "link " << c.hit;
        opened_.clear();
        Key(c.key);
        ASSERT_TRUE(W().isVisible()) << "link " << c.hit;
        ASSERT_EQ(opened_.size(), 1u) << "link " << c.hit;
        EXPECT_EQ(opened_[0], c.address) << "link " << c.hit;
        Key(Qt::Key_Tab);
    }
    // After the homepage, the page selectors.
    EXPECT_EQ(Focus(), W().selector(kSelectorSupport));
}

// The first Tab shows the mark, also where the focus has nowhere else to go.
TEST_F(KeyboardTest, FirstTabShowsTheFocusMark)
{
    StartActive(SimDevice::None);
    W().selector(kSelectorSupport)->setFocus(Qt::OtherFocusReason);  // as the window opens
    W().supportPage()->hide();  // its links gone, the support selector is the only control
    ASSERT_NE(Mark(), nullptr);
    EXPECT_FALSE(Mark()->isVisible());
    Key(Qt::Key_Tab);
    ASSERT_EQ(Focus(), W().selector(kSelectorSupport));
    EXPECT_TRUE(QTest::qWaitFor([&] { return Mark()->isVisible(); }));
    EXPECT_TRUE(Mark()->geometry().contains(W().selector(kSelectorSupport)
                                                ->geometry()
                                                .translated(W().selector(kSelectorSupport)->mapTo(&W(), QPoint(0, 0)) -
                                                            W().selector(kSelectorSupport)->pos())));
}

// With nothing chosen, the opened list highlights its first row: Enter chooses it.
TEST_F(KeyboardTest, OpenedListWithNothingChosenHighlightsTheFirstRow)
{
    StartActive(SimDevice::None);
    OpenFirmwarePageByMouse();
    CBitComboBox* chooser = Page().escFirmwareList;
    ASSERT_EQ(chooser->currentIndex(), -1);
    chooser->setFocus(Qt::TabFocusReason);
    chooser->showPopup();
    ASSERT_TRUE(QTest::qWaitFor([&] { return chooser->view()->isVisible(); }));
    EXPECT_EQ(chooser->view()->currentIndex().row(), 0);
    QTest::keyClick(chooser->view(), Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !chooser->view()->isVisible(); }));
    EXPECT_EQ(chooser->currentIndex(), 0);
}

// Enter on a focused page selector presses it, as on any focused button: its page shows.
TEST_F(KeyboardTest, EnterOnAPageSelectorShowsItsPage)
{
    StartActive(SimDevice::None);
    OpenFirmwarePageByMouse();
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        W().selector(kSelectorSupport)->setFocus(Qt::TabFocusReason);
        Key(key);
        ASSERT_TRUE(W().isVisible()) << key;
        EXPECT_TRUE(QTest::qWaitFor([&] { return W().supportPage()->isVisible(); })) << key;
        EXPECT_FALSE(Page().isVisible()) << key;

        W().selector(kSelectorFirmware)->setFocus(Qt::TabFocusReason);
        Key(key);
        ASSERT_TRUE(W().isVisible()) << key;
        EXPECT_TRUE(QTest::qWaitFor([&] { return Page().isVisible(); })) << key;
        EXPECT_FALSE(W().supportPage()->isVisible()) << key;
    }
}

// No mark until the keyboard moves the focus; then an orange frame around the control,
// gone again after a mouse press.
TEST_F(KeyboardTest, FocusMarkShowsOnlyAfterKeyboardUse)
{
    StartActive(SimDevice::None);
    OpenFirmwarePageByMouse();
    QWidget* area = Area(kEscStartArea);
    QWidget* chooser = Page().escFirmwareList;
    const QImage areaBefore = Around(area);
    const QImage chooserBefore = Around(chooser);

    // Focus by the mouse (or the program) draws nothing.
    chooser->setFocus(Qt::MouseFocusReason);
    QCoreApplication::processEvents();
    EXPECT_EQ(Around(chooser), chooserBefore);
    ASSERT_NE(Mark(), nullptr);
    EXPECT_FALSE(Mark()->isVisible());

    // Tab: the frame around the start area is the skin's orange, inside it nothing changed.
    Key(Qt::Key_Tab);
    ASSERT_EQ(Focus(), area);
    const QImage marked = Around(area);
    const QColor orange(247, 148, 29);
    for (QPoint p :
         {QPoint(3, marked.height() / 2), QPoint(marked.width() / 2, 2),
          QPoint(marked.width() - 4, marked.height() / 2), QPoint(marked.width() / 2, marked.height() - 3)}) {
        EXPECT_EQ(marked.pixelColor(p), orange) << p.x() << "," << p.y();
        EXPECT_NE(areaBefore.pixelColor(p), orange) << p.x() << "," << p.y();
    }
    EXPECT_EQ(marked.copy(4, 4, area->width(), area->height()), areaBefore.copy(4, 4, area->width(), area->height()));
    // Backtab moves the frame with the focus.
    Key(Qt::Key_Backtab);
    ASSERT_EQ(Focus(), chooser);
    EXPECT_EQ(Around(area), areaBefore);
    EXPECT_NE(Around(chooser), chooserBefore);

    // A mouse press in the window hides it; the focus stays.
    QTest::mouseClick(&Page(), Qt::LeftButton, {}, QPoint(30, 600));
    QCoreApplication::processEvents();
    EXPECT_EQ(Focus(), chooser);
    EXPECT_FALSE(Mark()->isVisible());
    EXPECT_EQ(Around(chooser), chooserBefore);
}

// The access letters show only while Alt is held or a menu is worked from the keyboard;
// every menu and item has one.
TEST_F(KeyboardTest, MenusHaveAccessLettersShownOnlyWithAlt)
{
    StartActive(SimDevice::None);
    QMenuBar* bar = W().menuBar();
    const QImage before = bar->grab().toImage();
    {
        // Without Alt the bar looks as one whose titles have no access letters.
        QMenuBar plain(&W());
        for (const char* title : {"File", "Device", "Help"}) plain.addMenu(QString::fromLatin1(title));
        plain.setGeometry(bar->geometry());
        EXPECT_EQ(plain.grab().toImage(), before);
    }

    QTest::keyPress(Focus() ? Focus() : &W(), Qt::Key_Alt);
    QCoreApplication::processEvents();
    EXPECT_NE(bar->grab().toImage(), before);
    // Alt+F opens File; X is Exit's letter, but Escape closes the menu instead.
    QTest::keyClick(Focus() ? Focus() : &W(), Qt::Key_F, Qt::AltModifier);
    auto* file = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(file, nullptr);
    EXPECT_TRUE(file->actions().contains(W().action(kCmdExit)));
    QTest::keyRelease(file, Qt::Key_Alt);
    QTest::keyClick(file, Qt::Key_Escape);
    QTest::qWait(50);
    if (QApplication::activePopupWidget() == nullptr && bar->hasFocus())
        QTest::keyClick(bar, Qt::Key_Escape);  // the bar keeps the keyboard after its menu closes
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activePopupWidget() == nullptr && !bar->hasFocus(); }));
    EXPECT_TRUE(W().isVisible());
    EXPECT_TRUE(QTest::qWaitFor([&] { return bar->grab().toImage() == before; }, 2000));

    // Each menu's letter and each item's.
    const std::vector<std::pair<int, const char*>> letters = {
        {kCmdImportSettings, "&Import Settings"},
        {kCmdExportSettings, "&Export Settings"},
        {kCmdExit, "E&xit"},
        {kCmdEsc, "&Esc"},
        {kCmdProgramCard, "&Program Card"},
        {kCmdFixMode, "&Fix Mode"},
        {kCmdAbout, "&About"},
    };
    for (const auto& [id, text] : letters) EXPECT_EQ(W().action(id)->text(), text);
    QStringList titles;
    for (QAction* menu : bar->actions()) titles << menu->text();
    EXPECT_EQ(titles, QStringList({"&File", "&Device", "&Help"}));
}

}  // namespace

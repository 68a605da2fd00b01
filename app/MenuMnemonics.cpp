#include "app/MenuMnemonics.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QStyleFactory>
#include <QTimer>

MenuMnemonics::MenuMnemonics(QMenuBar* menuBar)
    : QProxyStyle(QStyleFactory::create(QApplication::style()->name())), menuBar_(menuBar)
{
    setParent(menuBar);
    menuBar->setStyle(this);
    for (QAction* action : menuBar->actions()) {
        QMenu* menu = action->menu();
        if (!menu) continue;
        menu->setStyle(this);
        menus_.append(menu);
        // A menu opened while Alt is held or the menu bar is worked from the keyboard keeps
        // its letters shown until the menus close.
        connect(menu, &QMenu::aboutToShow, this, [this] {
            if (altHeld_ || (menuBar_ && menuBar_->hasFocus()))
                menuFromKeyboard_ = true;
            else if (!AnyMenuOpen())
                menuFromKeyboard_ = false;
            Repaint();
        });
        // Going from one menu to the next with the arrows closes one and opens the other:
        // the letters go only once no menu is open.
        connect(menu, &QMenu::aboutToHide, this, [this] {
            QTimer::singleShot(0, this, [this] {
                if (AnyMenuOpen()) return;
                menuFromKeyboard_ = false;
                Repaint();
            });
        });
    }
    qApp->installEventFilter(this);
}

MenuMnemonics::~MenuMnemonics()
{
    qApp->removeEventFilter(this);
}

bool MenuMnemonics::Shown() const
{
    return altHeld_ || menuFromKeyboard_ || (menuBar_ && menuBar_->hasFocus());
}

int MenuMnemonics::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                             QStyleHintReturn* returnData) const
{
    if (hint == QStyle::SH_UnderlineShortcut) return Shown() ? 1 : 0;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

bool MenuMnemonics::eventFilter(QObject* watched, QEvent* e)
{
    switch (e->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        if (static_cast<QKeyEvent*>(e)->key() == Qt::Key_Alt) {
            const bool held = e->type() == QEvent::KeyPress;
            if (held != altHeld_) {
                altHeld_ = held;
                Repaint();
            }
        }
        break;
    case QEvent::FocusIn:
    case QEvent::FocusOut:
        // The menu bar takes the focus when a tap of Alt hands it the keyboard.
        if (watched == menuBar_) Repaint();
        break;
    case QEvent::ApplicationDeactivate:
        // A release of Alt that another window received.
        if (altHeld_) {
            altHeld_ = false;
            Repaint();
        }
        break;
    default: break;
    }
    return QProxyStyle::eventFilter(watched, e);
}

bool MenuMnemonics::AnyMenuOpen() const
{
    for (const QPointer<QMenu>& menu : menus_)
        if (menu && menu->isVisible()) return true;
    return false;
}

void MenuMnemonics::Repaint()
{
    if (menuBar_) menuBar_->update();
    for (const QPointer<QMenu>& menu : menus_)
        if (menu && menu->isVisible()) menu->update();
}

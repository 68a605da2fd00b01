#pragma once
// Shows the menus' access letters (the underlined letter of "&File") only while they are
// of use, as Windows does: while Alt is held, and while the menu bar or a menu opened from
// it is worked from the keyboard (after a tap of Alt or an Alt+letter). Otherwise the menu
// bar and its menus look as they would without access letters.
//
// A style for the menu bar and its menus: the platform's own style, which it asks for
// everything but whether to underline the access letters.
#include <QList>
#include <QPointer>
#include <QProxyStyle>

class QMenu;
class QMenuBar;

class MenuMnemonics : public QProxyStyle {
public:
    // Takes over the look of `menuBar` and of every menu it holds now.
    explicit MenuMnemonics(QMenuBar* menuBar);
    ~MenuMnemonics() override;

    bool Shown() const;

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    bool AnyMenuOpen() const;
    void Repaint();

    QPointer<QMenuBar> menuBar_;
    QList<QPointer<QMenu>> menus_;
    bool altHeld_ = false;
    bool menuFromKeyboard_ = false;  // a menu is open that was opened from the keyboard
};

#pragma once
// The window's message boxes while it practises with the simulated device: every box and
// question says so in its title, so that a message of the practice is never taken for one
// about a real device. Passes every box on to the boxes it wraps, untouched otherwise.
#include <QCoreApplication>
#include <functional>

#include "ui/pages/MessageBoxes.h"

class PracticeMessageBoxes : public MessageBoxes {
    Q_DECLARE_TR_FUNCTIONS(PracticeMessageBoxes)
public:
    // `boxes` gives the boxes to pass on to (looked up at each box); `practising` tells
    // whether the window practises now.
    PracticeMessageBoxes(std::function<MessageBoxes&()> boxes, std::function<bool()> practising);

    void Show(QWidget* owner, const QString& text, const QString& title, MessageIcon icon) override;
    void ShowSelectable(QWidget* owner, const QString& text, const QString& title, MessageIcon icon) override;
    bool Ask(QWidget* owner, const QString& text, const QString& title) override;

    // `title` as a box shows it while practising.
    static QString PracticeTitle(const QString& title);

private:
    QString Title(const QString& title) const;

    std::function<MessageBoxes&()> boxes_;
    std::function<bool()> practising_;
};

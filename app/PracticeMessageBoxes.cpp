/*
 * Each call asks practising_ and boxes_ anew and keeps neither answer, so a box shown after the
 * practice ends has its plain title again.
 */
#include "app/PracticeMessageBoxes.h"

PracticeMessageBoxes::PracticeMessageBoxes(std::function<MessageBoxes&()> boxes, std::function<bool()> practising)
    : boxes_(std::move(boxes)), practising_(std::move(practising))
{
}

QString PracticeMessageBoxes::PracticeTitle(const QString& title)
{
    // The marker is translated as one text with %1 in it, so a translation can put the title where
    // its language needs it.
    return tr("%1 (practice with a simulated device)").arg(title);
}

QString PracticeMessageBoxes::Title(const QString& title) const
{
    return practising_() ? PracticeTitle(title) : title;
}

void PracticeMessageBoxes::Show(QWidget* owner, const QString& text, const QString& title, MessageIcon icon)
{
    boxes_().Show(owner, text, Title(title), icon);
}

void PracticeMessageBoxes::ShowSelectable(QWidget* owner, const QString& text, const QString& title, MessageIcon icon)
{
    boxes_().ShowSelectable(owner, text, Title(title), icon);
}

bool PracticeMessageBoxes::Ask(QWidget* owner, const QString& text, const QString& title)
{
    return boxes_().Ask(owner, text, Title(title));
}

#pragma once
// How the windows tell the user something: a modal box with a text, a title, an optional
// error icon and one OK button. The windows go through this seam so tests can record the
// boxes (and answer them at once) instead of showing them.
#include <QString>

#include "firmware/UpdateView.h"

class QWidget;

class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;
    // Returns when the user has closed the box.
    virtual void Show(QWidget* owner, const QString& text, const QString& title, MessageIcon icon) = 0;
    // The same box, its text selectable with the mouse so that the user can copy it (a path
    // to paste into a file manager). Boxes that cannot select show it as Show does.
    virtual void ShowSelectable(QWidget* owner, const QString& text, const QString& title, MessageIcon icon)
    {
        Show(owner, text, title, icon);
    }
    // A Yes/No question with No as its default; true for Yes. Boxes that cannot ask say No.
    virtual bool Ask(QWidget* owner, const QString& text, const QString& title)
    {
        (void)owner, (void)text, (void)title;
        return false;
    }
};

// The production boxes: a modal QMessageBox.
MessageBoxes& DefaultMessageBoxes();

// The application's name (the executable's file name without extension), the title of
// the boxes that have none of their own.
QString ApplicationTitle();

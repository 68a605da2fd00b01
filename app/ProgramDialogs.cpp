#include "app/ProgramDialogs.h"

#include <QApplication>
#include <QDialog>

namespace {

// Closes a dialog as its close box does (a message box answers with its escape button);
// one that refuses is rejected, so that its loop ends all the same.
void CloseDialog(QWidget* dialog)
{
    if (!dialog->close() && dialog->isVisible())
        if (auto* box = qobject_cast<QDialog*>(dialog)) box->reject();
}

}  // namespace

// The program's dialogs that are shown (message boxes are dialogs too), other than the window.
QList<QPointer<QWidget>> OpenDialogs(const QWidget* window)
{
    QList<QPointer<QWidget>> open;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget != window && widget->isVisible() && qobject_cast<QDialog*>(widget) != nullptr) open.append(widget);
    return open;
}

// Closes the shown dialogs other than the window and those in `kept`: the modal ones
// innermost first (each runs its loop inside the one below it), then any others.
void CloseDialogs(const QWidget* window, const QList<QPointer<QWidget>>& kept)
{
    auto closable = [&](QWidget* widget) {
        return widget != nullptr && widget != window && widget->isVisible() && qobject_cast<QDialog*>(widget) &&
               !kept.contains(widget);
    };
    for (QWidget* modal = QApplication::activeModalWidget(); closable(modal);
         modal = QApplication::activeModalWidget()) {
        CloseDialog(modal);
        if (modal == QApplication::activeModalWidget())
            break;  // it stayed after all: the loop below does not try it forever
    }
    for (const QPointer<QWidget>& dialog : OpenDialogs(window))
        if (closable(dialog)) CloseDialog(dialog);
}

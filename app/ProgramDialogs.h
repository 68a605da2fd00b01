#pragma once
// The program's dialogs besides its main window (About, the connection check, message
// boxes), each in its own modal loop: what a request from outside to end the program (a
// signal, the end of the session) closes once the window has gone, so that every loop ends.
#include <QList>
#include <QPointer>
#include <QWidget>

// The program's dialogs that are shown (message boxes are dialogs too), other than the window.
QList<QPointer<QWidget>> OpenDialogs(const QWidget* window);

// Closes the shown dialogs other than the window and those in `kept`: the modal ones
// innermost first (each runs its loop inside the one below it), then any others.
void CloseDialogs(const QWidget* window, const QList<QPointer<QWidget>>& kept = {});

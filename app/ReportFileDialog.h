#pragma once
// The question where to save a report (Help > Save a Report…): Qt's own file dialog where
// the Qt build has one; on a Windows Qt built without it, Windows' own save dialog
// (GetSaveFileNameW), so the user still chooses the place. Window thread; blocks while the
// dialog is open. Empty: the user cancelled.
#include <QString>

class QWidget;

QString ChooseReportFile(QWidget* parent, const QString& title, const QString& suggested, const QString& filter);

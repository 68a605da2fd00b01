#include "app/ReportFileDialog.h"

#include <QDir>
#include <QWidget>
#include <QtWidgets/qtwidgetsglobal.h>

#if QT_CONFIG(filedialog)
#include <QFileDialog>
#elif defined(_WIN32)
#include <string>
#include <windows.h>
#include <commdlg.h>
#endif

QString ChooseReportFile(QWidget* parent, const QString& title, const QString& suggested, const QString& filter)
{
#if QT_CONFIG(filedialog)
    return QFileDialog::getSaveFileName(parent, title, suggested, filter);
#elif defined(_WIN32)
    // The name goes in and comes back in one buffer, large enough for a long path.
    std::wstring file = QDir::toNativeSeparators(suggested).toStdWString();
    file.resize(32768, L'\0');
    // "Text files (*.txt)\0*.txt\0\0": the filter's label, then its pattern.
    std::wstring filters = filter.toStdWString();
    filters.push_back(L'\0');
    filters += L"*.txt";
    filters.push_back(L'\0');
    filters.push_back(L'\0');
    const std::wstring caption = title.toStdWString();
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = parent != nullptr ? reinterpret_cast<HWND>(parent->window()->winId()) : nullptr;
    dialog.lpstrFilter = filters.c_str();
    dialog.lpstrFile = file.data();
    dialog.nMaxFile = static_cast<DWORD>(file.size());
    dialog.lpstrTitle = caption.c_str();
    dialog.lpstrDefExt = L"txt";
    dialog.Flags = OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR | OFN_EXPLORER;
    if (!GetSaveFileNameW(&dialog)) return QString();
    return QString::fromWCharArray(file.c_str());
#else
    (void)parent;
    (void)title;
    (void)filter;
    return suggested;  // a Qt without file dialogs off Windows: the suggested place in Documents
#endif
}

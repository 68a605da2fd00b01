#pragma once
// A menu's text as the user reads it on screen: without its access letter's mark, the "&"
// ("&Datei" reads "Datei") or, where a translation keeps the letter in brackets, the
// bracket ("文件(&F)" reads "文件", "打开固件文件夹(&F)……" reads "打开固件文件夹……").
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

inline QString MenuTextAsRead(QString text)
{
    static const QRegularExpression bracketedLetter(QStringLiteral("\\(&[^&]\\)"));
    text.remove(bracketedLetter);
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return text;
}

// Every "Menu › Item" path of a menu bar as read, and each menu's title alone.
inline QStringList MenuPathsAsRead(const QMenuBar* bar)
{
    QStringList paths;
    for (const QAction* title : bar->actions()) {
        const QString menu = MenuTextAsRead(title->text());
        paths << menu;
        if (title->menu())
            for (const QAction* item : title->menu()->actions())
                if (!item->isSeparator()) paths << menu + QStringLiteral(" › ") + MenuTextAsRead(item->text());
    }
    return paths;
}

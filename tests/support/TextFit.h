#pragma once
// Whether the texts of a window fit their controls as the user sees them: a label's text
// (wrapped when the label wraps) inside its contents, a button's text inside its width.
#include <QAbstractButton>
#include <QFontMetrics>
#include <QLabel>
#include <QStringList>
#include <QWidget>

#include "ui/pages/CEscSetup.h"

// The ESC set-up page is made but never shown: its texts are no one's to read.
inline bool OnTheNeverShownPage(QWidget* w)
{
    for (QWidget* p = w; p; p = p->parentWidget())
        if (qobject_cast<CEscSetup*>(p)) return true;
    return false;
}

// Each text in `root` that is too wide or too tall for its control, said as "what: needs, has".
inline QStringList TextsThatDoNotFit(QWidget* root)
{
    QStringList problems;
    QList<QWidget*> widgets = root->findChildren<QWidget*>();
    widgets.prepend(root);
    for (QWidget* w : widgets) {
        if (OnTheNeverShownPage(w)) continue;
        if (auto* label = qobject_cast<QLabel*>(w); label && !label->text().isEmpty()) {
            const QRect room = label->contentsRect();
            const QFontMetrics metrics(label->font());
            const int flags = int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
            const QRect needed = metrics.boundingRect(room, flags, label->text());
            if (needed.width() > room.width() || needed.height() > room.height())
                problems << QStringLiteral("label \"%1\": needs %2x%3, has %4x%5")
                                .arg(label->text())
                                .arg(needed.width())
                                .arg(needed.height())
                                .arg(room.width())
                                .arg(room.height());
        }
        if (auto* button = qobject_cast<QAbstractButton*>(w); button && !button->text().isEmpty()) {
            const int needed = button->fontMetrics().horizontalAdvance(button->text().remove(QLatin1Char('&')));
            if (button->sizeHint().width() > button->width() || needed > button->contentsRect().width())
                problems << QStringLiteral("button \"%1\": needs %2, has %3")
                                .arg(button->text())
                                .arg(button->sizeHint().width())
                                .arg(button->width());
        }
    }
    return problems;
}

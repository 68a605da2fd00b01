#include "ui/pages/MessageBoxes.h"

#include <QMessageBox>

#include "platform/ExecutablePath.h"

namespace {

QMessageBox::Icon IconOf(MessageIcon icon)
{
    return icon == MessageIcon::Error ? QMessageBox::Critical : QMessageBox::NoIcon;
}

class ModalMessageBoxes final : public MessageBoxes {
public:
    void Show(QWidget* owner, const QString& text, const QString& title, MessageIcon icon) override
    {
        QMessageBox box(IconOf(icon), title, text, QMessageBox::Ok, owner);
        box.exec();
    }
    void ShowSelectable(QWidget* owner, const QString& text, const QString& title, MessageIcon icon) override
    {
        QMessageBox box(IconOf(icon), title, text, QMessageBox::Ok, owner);
        box.setTextFormat(Qt::PlainText);  // a path is shown as it is, never as markup
        box.setTextInteractionFlags(Qt::TextSelectableByMouse);
        box.exec();
    }
    bool Ask(QWidget* owner, const QString& text, const QString& title) override
    {
        QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::Yes | QMessageBox::No, owner);
        box.setDefaultButton(QMessageBox::No);
        box.setEscapeButton(QMessageBox::No);
        return box.exec() == QMessageBox::Yes;
    }
};

}  // namespace

MessageBoxes& DefaultMessageBoxes()
{
    // Built on the first call and kept until exit; callers must not delete it.
    static ModalMessageBoxes boxes;
    return boxes;
}

QString ApplicationTitle()
{
    return QString::fromStdString(ApplicationName());
}

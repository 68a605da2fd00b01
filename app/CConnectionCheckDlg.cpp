#include "app/CConnectionCheckDlg.h"

#include <QClipboard>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {
// The report's lines are at most about 80 characters; longer ones wrap.
constexpr int kColumns = 82;
constexpr int kRows = 28;

// Faces tried, in order, when the preferred one is not monospaced; the last is fontconfig's
// generic name.
constexpr const char* kMonospaceFamilies[] = {"DejaVu Sans Mono", "Liberation Mono", "Noto Mono", "monospace"};

// What the user sees: a narrow and a wide letter take the same room. (Fontconfig's
// fixed-pitch flag is not asked: some monospaced faces have no spacing entry.)
bool AdvancesEqually(const QFont& font)
{
    const QFontMetrics metrics(font);
    return metrics.horizontalAdvance(QLatin1Char('i')) == metrics.horizontalAdvance(QLatin1Char('M'));
}

}  // namespace

QFont MonospacedFont(const QFont& preferred)
{
    if (AdvancesEqually(preferred)) return preferred;
    for (const char* family : kMonospaceFamilies) {
        QFont candidate = preferred;
        candidate.setFamilies({QString::fromLatin1(family)});
        candidate.setStyleHint(QFont::Monospace);
        candidate.setFixedPitch(true);
        if (AdvancesEqually(candidate)) return candidate;
    }
    QFont hinted = preferred;  // no monospaced face found: the platform's best guess
    hinted.setStyleHint(QFont::Monospace);
    return hinted;
}

CConnectionCheckDlg::CConnectionCheckDlg(const QString& report, QWidget* parent) : QDialog(parent)
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setWindowTitle(tr("Connection check"));

    report_ = new QPlainTextEdit(this);
    report_->setReadOnly(true);
    report_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    report_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    const QFont mono = MonospacedFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    report_->setFont(mono);
    report_->setPlainText(report);
    report_->setAccessibleName(tr("Connection check report"));

    // Room for kColumns x kRows characters besides the frame, the margins and a scroll bar.
    const QFontMetrics metrics(mono);
    const int chrome = 2 * report_->frameWidth() + 2 * static_cast<int>(report_->document()->documentMargin()) + 4;
    const int width = metrics.horizontalAdvance(QString(kColumns, QLatin1Char('M'))) + chrome +
                      report_->verticalScrollBar()->sizeHint().width();
    const int height = metrics.lineSpacing() * kRows + chrome;
    report_->setMinimumSize(width, height);

    auto* buttons = new QDialogButtonBox(this);
    copy_ = buttons->addButton(tr("Copy"), QDialogButtonBox::ActionRole);
    close_ = buttons->addButton(QDialogButtonBox::Close);
    close_->setDefault(true);
    connect(copy_, &QPushButton::clicked, this, [this] {
        if (QClipboard* clipboard = QGuiApplication::clipboard()) clipboard->setText(report_->toPlainText());
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(report_);
    layout->addWidget(buttons);
    close_->setFocus();
}

#include "ui/controls/Bitmaps.h"

#include <QRegularExpression>
#include <QStringList>

namespace {

QString& Language()
{
    static QString language = QStringLiteral("en");
    return language;
}

// ":/bitmaps/" or ":/bitmaps/CODE/", then NNN.png or NNN@2x.png.
QString PathIn(const QString& folder, int number, bool twice)
{
    return QStringLiteral(":/bitmaps/%1%2%3.png")
        .arg(folder.isEmpty() ? QString() : folder + QLatin1Char('/'))
        .arg(number, 3, 10, QLatin1Char('0'))
        .arg(twice ? QStringLiteral("@2x") : QString());
}

}  // namespace

QString BitmapResourcePath(int number)
{
    return PathIn(QString(), number, false);
}

QString BitmapResourcePath2x(int number)
{
    return PathIn(QString(), number, true);
}

void SetBitmapLanguage(const QString& language)
{
    // Only a plain code ("de", "zh_TW") names a folder; anything else could reach outside it.
    static const QRegularExpression plainCode(QStringLiteral("^[A-Za-z]{2,3}(_[A-Za-z0-9]{2,8})?$"));
    Language() = plainCode.match(language).hasMatch() ? language : QStringLiteral("en");
}

QString BitmapLanguage()
{
    return Language();
}

QPixmap LoadBitmapResource(int number, qreal devicePixelRatio)
{
    QPixmap pixmap;
    if (number < 0) return pixmap;
    // The language's pictures first, then the English ones; in each, 2x before 1x on a
    // high-density screen.
    QStringList folders;
    if (Language() != QLatin1String("en")) folders << Language();
    folders << QString();
    for (const QString& folder : folders) {
        if (devicePixelRatio > 1.0 && pixmap.load(PathIn(folder, number, true))) {
            pixmap.setDevicePixelRatio(2.0);
            return pixmap;
        }
        if (pixmap.load(PathIn(folder, number, false))) return pixmap;
    }
    return pixmap;
}

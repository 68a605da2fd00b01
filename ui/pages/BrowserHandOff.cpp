#include "ui/pages/BrowserHandOff.h"

#include <QDesktopServices>
#include <QRegularExpression>

std::optional<QUrl> BrowsableUrl(const QString& address)
{
    const QString text = address.trimmed();
    if (text.isEmpty()) return std::nullopt;

    static const QRegularExpression schemePrefix(QStringLiteral("^([A-Za-z][A-Za-z0-9+.\\-]*):(.*)$"));
    static const QRegularExpression portOnly(QStringLiteral("^[0-9]+(/.*)?$"));
    QString candidate;
    const auto match = schemePrefix.match(text);
    if (match.hasMatch() && !(match.captured(1).contains(u'.') && portOnly.match(match.captured(2)).hasMatch())) {
        const QString scheme = match.captured(1).toLower();
        if (scheme != QLatin1String("http") && scheme != QLatin1String("https")) return std::nullopt;
        candidate = text;
    } else {
        // A bare host name, possibly with a port or a path: opened as http.
        candidate = QStringLiteral("http://") + text;
    }

    const QUrl url(candidate, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty()) return std::nullopt;
    const QString scheme = url.scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https")) return std::nullopt;
    return url;
}

BrowserOpener DefaultBrowserOpener()
{
    return [](const QUrl& url) { QDesktopServices::openUrl(url); };
}

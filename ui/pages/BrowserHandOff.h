#pragma once
// Handing a web address to the user's browser. Only http and https addresses are opened;
// a bare host name (no scheme) is opened as an http address; anything else (other
// schemes, empty or malformed text) is not opened at all.
#include <QString>
#include <QUrl>
#include <functional>
#include <optional>

// The address to open for a configured link, or nothing when it must not be opened.
std::optional<QUrl> BrowsableUrl(const QString& address);

// Opens an address; production hands it to the desktop (QDesktopServices::openUrl),
// tests record it.
using BrowserOpener = std::function<void(const QUrl&)>;
BrowserOpener DefaultBrowserOpener();

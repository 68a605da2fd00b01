#pragma once
// The support page: one picture with five invisible clickable areas, four product
// pictures and the homepage button, each opening its web address (from the
// PRODUCT LINK section of config.ini, with built-in defaults) in the user's browser.
// From the keyboard the areas are links in the tab order; a screen reader reads their names,
// and the words the picture draws (its steps among them) in the window's language.
#include <QString>
#include <QWidget>
#include <array>
#include <string>
#include <vector>

#include "ui/pages/BrowserHandOff.h"

class QGroupBox;
class QLabel;

// The maker's web host: the homepage default, and the host of the product defaults.
inline constexpr const char* kMakerWebHost = "www.dravolenracing.example";
inline constexpr const char* kProductLinkSection = "PRODUCT LINK";

// A rectangle with exclusive right and bottom edges, in page client pixels.
struct AreaRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    // Strictly inside: the border lines do not count.
    bool Contains(int x, int y) const { return left < x && x < right && top < y && y < bottom; }
    bool operator==(const AreaRect&) const = default;
};

class CUserSupport : public QWidget {
    Q_OBJECT
public:
    struct Options {
        std::string configPath;     // empty: config.ini in the program's folder
        BrowserOpener openBrowser;  // empty: the desktop's browser
    };

    explicit CUserSupport(QWidget* parent = nullptr);
    CUserSupport(QWidget* parent, Options options);

    // Reads the addresses and fixes the areas; run once by the constructor.
    void OnInitDialog();

    // Index of the area hit by a point: 0 for the homepage, 1..4 for products 0..3, -1 for none.
    int HitTest(const QPoint& point) const;
    // The address the area of a hit opens (as read from config.ini).
    QString LinkOfHit(int hit) const;

    AreaRect homeArea;
    std::array<AreaRect, 4> productArea{};
    std::array<QString, 4> productLink;
    QString homeLink;

    QLabel* picture() const { return picture_; }
    // The picture's words as a screen reader reads them, in reading order: its heading,
    // its introduction, the four steps ("1. ..." to "4. ...") and its closing line.
    const std::vector<QWidget*>& pictureWords() const { return pictureWords_; }
    QGroupBox* marker(int id) const;  // 1080..1084
    // The keyboard's way to the five areas: focusable, named links over them (0 the
    // homepage, 1..4 the products), in the page's tab order, opened by Enter or Space.
    QWidget* link(int hit) const;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void Open(const QString& address);

    Options options_;
    QLabel* picture_ = nullptr;
    std::array<QGroupBox*, 5> markers_{};  // 1080..1084
    std::array<QWidget*, 5> links_{};      // by hit: home, then the products
    std::vector<QWidget*> pictureWords_;   // children of the picture
};

// Default address of a PRODUCT LINK key ("MAIN" or a product key).
std::string DefaultProductLink(const std::string& key);

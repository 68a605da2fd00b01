#pragma once
// The ESC setup page: a layout for the ESC's settings (a picture with their names,
// thirty drop-down boxes, two labels, OK and Cancel) that nothing fills, reads or shows.
// The main window creates it hidden and keeps it so.
#include <QWidget>
#include <array>
#include <map>

class QComboBox;
class QLabel;
class QPushButton;

class CEscSetup : public QWidget {
    Q_OBJECT
public:
    explicit CEscSetup(QWidget* parent = nullptr);

    // The 28 bound boxes, in binding order: 1018, 1019, 1038, 1025, 1022, 1026, 1024,
    // 1023, 1027..1034, 1036, 1037, 1039..1047, 1035. Boxes 1020 and 1021 have none.
    static const std::array<int, 28> kBoundComboIds;
    std::array<QComboBox*, 28> combos{};

    QWidget* Control(int id) const;  // any control of the template by its number

private:
    void DoDataExchange();

    std::map<int, QWidget*> controls_;
};

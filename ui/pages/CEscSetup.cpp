/*
 * Builds a fixed page of child controls, placed in dialog units converted to pixels, and files
 * each one under its number in controls_. The constructor does all of this and ends with
 * DoDataExchange, which copies the bound boxes from that map into combos and so needs them created
 * first. Qt's parent link owns the widgets; the map and the array hold plain pointers.
 */
#include "ui/pages/CEscSetup.h"

#include <QComboBox>
#include <QLabel>
#include <QPalette>
#include <QPushButton>

#include "ui/pages/DialogUnits.h"
#include "ui/pages/PageBitmap.h"
#include "ui/pages/PageIds.h"

using namespace EscSetupPageIds;

// Position here is position in combos, so reordering changes which box an index means: combos[2]
// is box 1038 and combos[27] is box 1035.
const std::array<int, 28> CEscSetup::kBoundComboIds = {1018, 1019, 1038, 1025, 1022, 1026, 1024, 1023, 1027, 1028,
                                                       1029, 1030, 1031, 1032, 1033, 1034, 1036, 1037, 1039, 1040,
                                                       1041, 1042, 1043, 1044, 1045, 1046, 1047, 1035};

CEscSetup::CEscSetup(QWidget* parent) : QWidget(parent)
{
    // Template 152: a child page in "MS Shell Dlg" 8, 1020 x 592 dialog units.
    const QFont font = TemplateFont(QStringLiteral("MS Shell Dlg"), 8);
    const DialogBaseUnits units = BaseUnitsOf(font);
    setFont(font);
    resize(MapDialogRect(units, 0, 0, 1020, 592).size());

    auto* ok = new QPushButton(QStringLiteral("确定"), this);
    ok->setDefault(true);
    ok->setGeometry(MapDialogRect(units, 205, 571, 50, 14));
    controls_[kOk] = ok;
    auto* cancel = new QPushButton(QStringLiteral("取消"), this);
    cancel->setGeometry(MapDialogRect(units, 963, 571, 50, 14));
    controls_[kCancel] = cancel;

    auto* name1 = new QLabel(QStringLiteral("mode name"), this);
    name1->setGeometry(MapDialogRect(units, 14, 15, 38, 8));
    controls_[kModeName1] = name1;
    auto* name2 = new QLabel(QStringLiteral("mode name"), this);
    name2->setGeometry(MapDialogRect(units, 14, 32, 38, 8));
    controls_[kModeName2] = name2;

    // Two columns of fifteen drop-down boxes (an editable field with a sorted list).
    static constexpr std::array<int, 15> rows = {17, 38, 57, 78, 97, 118, 137, 158, 177, 198, 217, 238, 257, 278, 297};
    for (int id = kFirstCombo; id <= kLastCombo; ++id) {
        const int index = id - kFirstCombo;
        // Index 17 gives row 2, the third box of the second column, at y 57.
        const int row = index % 15;
        const int x = index < 15 ? 275 : (id <= 1039 ? 431 : 433);
        auto* box = new QComboBox(this);
        box->setEditable(true);
        box->setInsertPolicy(QComboBox::InsertAlphabetically);
        // The template's height (30) is that of the dropped list; the field keeps its own.
        const QRect place = MapDialogRect(units, x, rows[row], 104, 30);
        box->setGeometry(place.x(), place.y(), place.width(), box->sizeHint().height());
        controls_[id] = box;
    }

    auto* names = new QLabel(this);
    names->setPixmap(PageBitmap(kBmpNames, names->devicePixelRatioF()));
    names->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    const QRect place = MapDialogRect(units, 91, 36, 164, 443);
    // A loaded bitmap sets the label's size, in pixels divided by the device pixel ratio: 600 at
    // ratio 2 take 300. Without one the template's rectangle stands.
    names->setGeometry(QRect(
        place.topLeft(), names->pixmap().isNull() ? place.size() : names->pixmap().deviceIndependentSize().toSize()));
    controls_[kNamesPicture] = names;

    DoDataExchange();
}

void CEscSetup::DoDataExchange()
{
    // The cast is unchecked, so each listed number must belong to a combo box; at() throws if it
    // has no control.
    for (std::size_t i = 0; i < kBoundComboIds.size(); ++i)
        combos[i] = static_cast<QComboBox*>(controls_.at(kBoundComboIds[i]));
}

// An unknown number gives null and adds no entry to the map.
QWidget* CEscSetup::Control(int id) const
{
    const auto it = controls_.find(id);
    return it == controls_.end() ? nullptr : it->second;
}

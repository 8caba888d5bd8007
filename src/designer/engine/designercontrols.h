#pragma once

#include "widgets/designercommand.h"

#include <QString>

// The insert tools of the designer (its design state). 1 is not used.
namespace DesignState {
enum : int {
    Normal = 0,
    Band = 2,
    Label = 3,
    DataField = 4,
    Expression = 5,
    SystemField = 6,
    Shape = 7,
    Image = 8,
    DataImage = 9,
    Memo = 10,
    RichText = 11,
    DataRichText = 12,
    SubDetailBand = 13,
    GroupBand = 14,
    ChildBand = 15,
    Chart = 16,
    Barcode = 17,
    DataBarcode = 18,
};
}

// The commands of the bound buttons and menu entries (DesignerCommand) come from the
// shared widgets layer; the engine keeps which are enabled and which stay down.
inline constexpr int kDesignerCommandCount = int(DesignerCommand::NormalDesign) + 1;

// What the font box and the size box show: a blank text stands for "the selected
// elements differ" (the box's item index −1).
struct FontBoxState
{
    QString name;
    QString size;
};

/*
 * Turns a selected element into a plain description of its panel and writes the user's edit back
 * through the property functions, without touching a widget. PropertyPanelContentOf finds the
 * element's class in kRules, then reads the one property that fills the text or the fixed list.
 * ApplyPropertyPanelChoice takes an index into the same tables that filled the list, so the two
 * directions agree as long as the list is shown in table order. Nothing is kept between calls.
 */
#include "propertypanelcontent.h"

#include "core/propertyaccess.h"
#include "engine/qrenums.h"

#include <QObject>

#include <array>

namespace {

using Kind = PropertyPanelContent::Kind;
using Editor = PropertyPanelContent::Editor;

// The fixed lists: item key and the enumeration value it stands for, in list order.
struct ListItem {
    const char *key;
    int value;
};

// The position in this table is the index the panel shows and hands back; the enumeration value
// goes along separately, so the rows need not follow the enumeration's order. Moving a row moves
// the list entry without changing what it writes.
const std::array<ListItem, 8> kBandItems{{
    {"BandColumnheader", QR::rbColumnHeader}, {"BandDetail", QR::rbDetail},
    {"BandGroupfooter", QR::rbGroupFooter},   {"BandGroupheader", QR::rbGroupHeader},
    {"BandPageheader", QR::rbPageHeader},     {"BandPagefooter", QR::rbPageFooter},
    {"BandSummary", QR::rbSummary},           {"BandTitle", QR::rbTitle},
}};
const std::array<ListItem, 6> kShapeItems{{
    {"ShapeCircle", QR::qrsCircle},             {"ShapeHorizontalLine", QR::qrsHorLine},
    {"ShapeRectangle", QR::qrsRectangle},       {"ShapeLeftRightLines", QR::qrsRightAndLeft},
    {"ShapeTopBottomLines", QR::qrsTopAndBottom}, {"ShapeVerticalLine", QR::qrsVertLine},
}};
const std::array<ListItem, 7> kSysdataItems{{
    {"SysdataDate", QR::qrsDate},                 {"SysdataTime", QR::qrsTime},
    {"SysdataDateTime", QR::qrsDateTime},         {"SysdataDetailcounter", QR::qrsDetailCount},
    {"SysdataDetailnumber", QR::qrsDetailNo},     {"SysdataPagenumber", QR::qrsPageNumber},
    {"SysdataReporttitle", QR::qrsReportTitle},
}};

// Appends to itemKeys, so `c` must come in with an empty list. When no row has the value
// `current`, `selected` keeps its -1 and the list shows no choice.
template <size_t N>
void fillList(PropertyPanelContent &c, const std::array<ListItem, N> &items, qint64 current)
{
    c.editor = Editor::List;
    for (size_t i = 0; i < N; ++i) {
        c.itemKeys << QString::fromLatin1(items[i].key);
        if (items[i].value == current)
            c.selected = int(i);
    }
}

template <size_t N>
bool applyItem(QObject *element, const char *property, const std::array<ListItem, N> &items, int index)
{
    // A combo box without a choice reports -1, which ends here before the cast to size_t. With the
    // eight band items, 0 to 7 are accepted.
    if (index < 0 || size_t(index) >= N)
        return false;
    // Written without comparing with the present value, so choosing the same item again also
    // returns true.
    SetOrdProperty(element, QString::fromLatin1(property), items[size_t(index)].value);
    return true;
}

// Class tests in the order the designer decides by: the first match wins, so the
// data-bound classes come before the classes they derive from.
struct ClassRule {
    const char *className;
    Kind kind;
    const char *typeKey;
    Editor editor;
    bool fieldList;
};
// The child band, subdetail and group rows stand above TQRBand: an element that inherits from both
// gets the row without a list, and its band type cannot be changed from the panel. A new class
// that derives from one listed here needs its row above that one.
const ClassRule kRules[] = {
    {"TVARazeraLabel", Kind::Label, "Label", Editor::Text, false},
    {"TQRExpr", Kind::Expression, "Expression", Editor::Text, false},
    {"TQRChildBand", Kind::ChildBand, "Childband", Editor::None, false},
    {"TQRSubDetail", Kind::Subdetail, "Subdetailband", Editor::None, false},
    {"TQRGroup", Kind::Group, "Groupband", Editor::None, false},
    {"TQRBand", Kind::Band, "Band", Editor::List, false},
    {"TVARazeraDBText", Kind::DataField, "Datafield", Editor::List, true},
    {"TVARazeraMemo", Kind::Memo, "Memo", Editor::None, false},
    {"TVARazeraDBImage", Kind::DataImage, "Image datafield", Editor::List, true},
    {"TVARazeraImage", Kind::Image, "Image", Editor::None, false},
    {"TVARazeraShape", Kind::Shape, "Shape", Editor::List, false},
    {"TVARazeraSysdata", Kind::SystemField, "Systemfield", Editor::List, false},
    {"TVARazeraDBRichtext", Kind::DataRichText, "Richtext datafield", Editor::List, true},
    {"TVARazeraRichtext", Kind::RichText, "Richtext", Editor::None, false},
};

} // namespace

PropertyPanelContent PropertyPanelContentOf(const QObject *element)
{
    if (!element)
        return PropertyPanelContentOfReport();
    PropertyPanelContent c;
    for (const ClassRule &rule : kRules) {
        // Compares class names through the meta-object, so derived classes match too and the
        // element headers are not needed here.
        if (!element->inherits(rule.className))
            continue;
        c.kind = rule.kind;
        c.typeKey = QString::fromLatin1(rule.typeKey);
        c.editor = rule.editor;
        c.fieldList = rule.fieldList;
        break;
    }
    // An element of no listed class gets the default content, with no label or editor, and its
    // properties are not read.
    if (c.kind == Kind::None)
        return c;
    c.enabled = !GetBoolProperty(element, QStringLiteral("BlockChange"))
        && !GetBoolProperty(element, QStringLiteral("BlockEdit"));
    // The data-bound kinds fall to the default: their list holds dataset fields, which fieldList
    // announces, so itemKeys stays empty and `selected` stays -1.
    switch (c.kind) {
    case Kind::Label: c.text = GetStrProperty(element, QStringLiteral("Caption")); break;
    case Kind::Expression: c.text = GetStrProperty(element, QStringLiteral("Expression")); break;
    case Kind::Band: fillList(c, kBandItems, GetOrdProperty(element, QStringLiteral("BandType"))); break;
    case Kind::Shape: fillList(c, kShapeItems, GetOrdProperty(element, QStringLiteral("Shape"))); break;
    case Kind::SystemField: fillList(c, kSysdataItems, GetOrdProperty(element, QStringLiteral("Data"))); break;
    default: break;
    }
    return c;
}

PropertyPanelContent PropertyPanelContentOfMany()
{
    return {};
}

PropertyPanelContent PropertyPanelContentOfReport()
{
    PropertyPanelContent c;
    c.typeKey = QStringLiteral("Report");
    return c;
}

// `kind` picks the table and the property, so it must be the kind that PropertyPanelContentOf gave
// for this same element. Kinds without a fixed list return false and write nothing.
bool ApplyPropertyPanelChoice(QObject *element, PropertyPanelContent::Kind kind, int index)
{
    switch (kind) {
    case Kind::Band: return applyItem(element, "BandType", kBandItems, index);
    case Kind::Shape: return applyItem(element, "Shape", kShapeItems, index);
    case Kind::SystemField: return applyItem(element, "Data", kSysdataItems, index);
    default: return false;
    }
}

// The element must not be null. Expression elements are tested first, so one that also has a
// Caption still gets its Expression changed. Equal text is not written again.
bool ApplyPropertyPanelText(QObject *element, const QString &text)
{
    if (element->inherits("TQRExpr")) {
        if (GetStrProperty(element, QStringLiteral("Expression")) == text)
            return false;
        SetStrProperty(element, QStringLiteral("Expression"), text);
        return true;
    }
    // The test for the property comes first, so an element without a Caption is left alone and its
    // value is never asked for.
    if (!HasProperty(element, QStringLiteral("Caption")) || GetStrProperty(element, QStringLiteral("Caption")) == text)
        return false;
    SetStrProperty(element, QStringLiteral("Caption"), text);
    return true;
}

/*
 * Sorts published properties into the inspector's sections and supplies the section headings.
 * groupOfProperty reduces a path to its first part, settles the one name whose section depends on
 * the element, and looks the rest up in kGroups. The two heading functions read kTitles at the
 * section's number. Changing where a property appears therefore means changing a table row, not
 * the code.
 */
#include "propertygroups.h"

#include "engine/bands.h"

#include <QObject>

namespace {

// Ties one name to its section. The names are string literals, so the pointers stay valid for the
// whole run.
struct GroupRow {
    const char *name;   // the property, or the sub-object every property under it goes with
    PropertyGroup group;
};

// One row per published name; a name not listed is in "Other". Sub-objects go whole.
const GroupRow kGroups[] = {
    {"Size", PropertyGroup::Position},
    {"FixBottomPosition", PropertyGroup::Position},
    {"StretchHeightWithBand", PropertyGroup::Position},
    {"AlignToBottom", PropertyGroup::Position},
    {"Caption", PropertyGroup::Text},
    {"Alignment", PropertyGroup::Text},
    {"AutoSize", PropertyGroup::Text},
    {"AutoStretch", PropertyGroup::Text},
    {"WordWrap", PropertyGroup::Text},
    {"Lines", PropertyGroup::Text},
    {"Text", PropertyGroup::Text},
    {"Mask", PropertyGroup::Text},
    {"Degree", PropertyGroup::Text},
    {"BlankIfZero", PropertyGroup::Text},
    {"SuppressRepeatedValues", PropertyGroup::Text},
    {"MapList", PropertyGroup::Text},
    {"Title", PropertyGroup::Text},
    {"ShowText", PropertyGroup::Text},
    {"Font", PropertyGroup::Font},
    {"Frame", PropertyGroup::Frame},
    {"Pen", PropertyGroup::Frame},
    {"Brush", PropertyGroup::Frame},
    {"Shape", PropertyGroup::Frame},
    {"Color", PropertyGroup::Frame},
    {"Transparent", PropertyGroup::Frame},
    {"DataSet", PropertyGroup::Data},
    {"DataField", PropertyGroup::Data},
    {"Expression", PropertyGroup::Data},
    {"Data", PropertyGroup::Data},
    {"Master", PropertyGroup::Data},
    {"ResetAfterPrint", PropertyGroup::Data},
    {"Category", PropertyGroup::Data},
    {"Series", PropertyGroup::Data},
    {"Filename", PropertyGroup::Data},
    {"BarcodeType", PropertyGroup::Data},
    {"ChartKind", PropertyGroup::Data},
    {"Enabled", PropertyGroup::PrintConditions},
    {"PrintExpression", PropertyGroup::PrintConditions},
    {"NotOnFirstPage", PropertyGroup::PrintConditions},
    {"NotOnLastPage", PropertyGroup::PrintConditions},
    {"StartPageNum", PropertyGroup::PrintConditions},
    {"EndPageNum", PropertyGroup::PrintConditions},
    {"PageStep", PropertyGroup::PrintConditions},
    {"ForceNewPage", PropertyGroup::PrintConditions},
    {"ForceNewColumn", PropertyGroup::PrintConditions},
    {"PrintIfEmpty", PropertyGroup::PrintConditions},
    {"PrintBefore", PropertyGroup::PrintConditions},
    {"ReprintOnNewPage", PropertyGroup::PrintConditions},
    {"ReprintOnNewGroup", PropertyGroup::PrintConditions},
    {"LinkBand", PropertyGroup::PrintConditions},
    {"BandType", PropertyGroup::PrintConditions},
    {"BlockDelete", PropertyGroup::Protection},
    {"BlockMove", PropertyGroup::Protection},
    {"BlockResize", PropertyGroup::Protection},
    {"BlockEdit", PropertyGroup::Protection},
    {"BlockChange", PropertyGroup::Protection},
    {"BlockSelection", PropertyGroup::Protection},
};

struct GroupTitle {
    const char *key;
    const char *builtIn;
};
// Indexed by the number of the PropertyGroup, so the rows must stand in the order of that
// enumeration. The compiler rejects a row too many, but a missing one would leave null pointers at
// the end of the array.
const GroupTitle kTitles[kPropertyGroupCount] = {
    {"InspectorPosition", "Position"},
    {"InspectorText", "Text"},
    {"InspectorFont", "Font"},
    {"InspectorFrame", "Frame and colour"},
    {"InspectorData", "Data"},
    {"InspectorPrintConditions", "Print conditions"},
    {"InspectorProtection", "Protection"},
    {"InspectorOther", "Other"},
};

} // namespace

PropertyGroup groupOfProperty(const QObject *element, const QString &path)
{
    // Only the part before the first dot decides: "Font.Size" is looked up as "Font" and
    // "Size.Left" as "Size". A colour under Brush likewise follows "Brush" and not the entry
    // "Color", so a sub-object's rows stay together.
    const QString first = path.section(u'.', 0, 0);
    // A band's Expression is its print condition; a group band's is what it groups by.
    if (first.compare(QLatin1String("Expression"), Qt::CaseInsensitive) == 0
        && qobject_cast<const TQRCustomBand *>(element) && !qobject_cast<const TQRGroup *>(element))
        return PropertyGroup::PrintConditions;
    // The first match wins, whatever the case of the letters, so a name listed twice would follow
    // its earlier row. The Expression of a group band comes this far and gets Data.
    for (const GroupRow &row : kGroups)
        if (first.compare(QLatin1String(row.name), Qt::CaseInsensitive) == 0)
            return row.group;
    return PropertyGroup::Other;
}

QString propertyGroupKey(PropertyGroup group)
{
    // The section's number is the array index and is not checked, so group must be one of the
    // kPropertyGroupCount sections.
    return QString::fromLatin1(kTitles[int(group)].key);
}

QString propertyGroupTitle(PropertyGroup group)
{
    return QString::fromLatin1(kTitles[int(group)].builtIn);
}

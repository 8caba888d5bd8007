#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

// The sections of the object inspector, in the order it shows them.
enum class PropertyGroup { Position, Text, Font, Frame, Data, PrintConditions, Protection, Other };
constexpr int kPropertyGroupCount = int(PropertyGroup::Other) + 1;

// The editor a property needs; also how its value is held in InspectedProperty::value.
enum class PropertyKind {
    Heading,       // a sub-object's row (Frame, Pen): no value of its own
    Font,          // the font as a whole: its description, changed through the font chooser
    Length,        // double, in the report's units (the element's Size)
    Integer,       // qint64
    Color,         // qint64, a colour as the report stores it
    Enumeration,   // qint64, one of `choiceValues`
    Boolean,       // bool
    FlagBit,       // bool: one bit (`flag`) of a set property (a font's bold, italic ...)
    Reference,     // QString: the name of the referenced component, empty for none
    DataField,     // QString: a field of the element's dataset, from `choices`
    Expression,    // QString, with the expression builder behind "..."
    Text,          // QString
    Lines,         // QString: a list of lines, shown and not edited here
    Name,          // QString: the component name, changed only when valid and free
};

// Why a property cannot be changed in the inspector just now.
enum class PropertyLock {
    None,
    Protected,        // the element is protected against changes (BlockChange, BlockEdit)
    Moving,           // BlockMove: Left and Top stay
    Resizing,         // BlockResize: Width and Height stay
    ProtectionRight,  // the protections themselves need AllowBlockEdit
    SqlRight,         // AllowSQLEdit
    ScriptRight,      // AllowScriptEdit
    DatasetRight,     // AllowDatasetEdit
    ReadOnlyKind,     // shown only (lines)
};

// One row of the object inspector over the selected elements.
struct InspectedProperty {
    QString path;          // published names from the element, "Font.Size", "Frame.Color"
    QString parentPath;    // the sub-object row it sits under ("Font"), empty at the top
    QString label;         // the published name of the last step
    PropertyGroup group = PropertyGroup::Other;
    PropertyKind kind = PropertyKind::Text;
    QVariant value;        // the common value (see PropertyKind); invalid when `mixed`
    bool mixed = false;    // the selected elements differ
    QStringList choices;   // Enumeration and Reference: names; DataField: field names
    QList<qint64> choiceValues;   // Enumeration: the value of each choice
    qint64 flag = 0;       // FlagBit: the bit
    QString unitSuffix;    // Length: " mm", " in" ...
    PropertyLock lock = PropertyLock::None;

    bool readOnly() const { return lock != PropertyLock::None; }
    // What decides which editor the row has; equal shapes can take new values in place.
    bool sameShape(const InspectedProperty &o) const
    {
        return path == o.path && kind == o.kind && choices == o.choices && choiceValues == o.choiceValues
               && lock == o.lock && unitSuffix == o.unitSuffix;
    }
};

using InspectedProperties = QList<InspectedProperty>;

#pragma once

#include "inspectedproperty.h"

#include <QFont>

class QObject;

// Reading and writing one inspector row on one element, through the property access by
// name, so that every class is served alike and the setters' own effects happen.
namespace PropertyValues {

// The object the row's last published name belongs to (the element, or its Font, Frame,
// Size ...); null when the element has no such path.
QObject *holderOf(QObject *element, const InspectedProperty &property);
// The published name on the holder.
QString leafName(const InspectedProperty &property);

// The value as InspectedProperty::value holds it for the row's kind.
QVariant read(QObject *element, const InspectedProperty &property);
// Sets the value; a Font row takes a QFont. Nothing happens when the element has no such
// property or the value does not fit.
void write(QObject *element, const InspectedProperty &property, const QVariant &value);

// Whether two values of a row are equal (lengths within rounding).
bool same(const QVariant &a, const QVariant &b);

// "Arial, 10 pt, Bold Italic": how a font row shows its font.
QString fontDescription(QObject *font);
QFont qFontOf(QObject *element, const InspectedProperty &property);

} // namespace PropertyValues

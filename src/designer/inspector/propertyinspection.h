#pragma once

#include "inspectedproperty.h"
#include "propertylocks.h"

#include <QList>

class QObject;

// The rows of the object inspector for the selected elements: every published property
// the report file writes (Left, Top, Width and Height in the report's units through the
// element's Size, a font's size instead of its pixel height), the sub-objects' properties
// under their own rows, grouped and in the order of the element's class. A property is
// listed when every selected element has it; where their values differ the row is
// `mixed`. The name is listed for one element only (names are unique). Each row carries
// its lock for these elements and rights.
InspectedProperties inspectProperties(const QList<QObject *> &elements, const InspectorRights &rights);

// The published name without its type prefix, as rows and choices show it: "fsBold" is
// "Bold", "taLeftJustify" "LeftJustify", "Caption" stays.
QString withoutTypePrefix(const QString &key);

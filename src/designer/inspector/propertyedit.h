#pragma once

#include "inspectedproperty.h"
#include "propertylocks.h"

#include <QList>
#include <QVariant>

class QObject;
class TQRepDesigner;

// Changes one inspector row on every selected element, as the designer's other commands
// do: one undo step, the report marked modified, the selection's frame, information and
// command states brought up to date (so the page, the property panel and the status line
// follow). Nothing is recorded when no element's value changes.
//
// Refused, with the report untouched: a row locked for these elements and rights (told
// through the designer's OnRefused, as the surface tells a refused move), and a name
// that is not valid or already taken (told through the user-interaction service; the old
// name stays). Returns whether the value was set.
bool applyPropertyEdit(TQRepDesigner &designer, const QList<QObject *> &elements, const InspectedProperty &row,
                       const QVariant &value, const InspectorRights &rights);

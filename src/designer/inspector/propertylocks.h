#pragma once

#include "inspectedproperty.h"

#include <QList>

class QObject;

// What the host lets this user change (the designer's AllowSQLEdit, ScriptEditByUser and
// AllowBlockEdit, and the window's AllowDatasetEdit).
struct InspectorRights {
    bool sql = true;
    bool script = true;
    bool datasets = true;
    bool protection = true;
};

// Why `property` cannot be changed on `elements` (None when it can): the user's rights
// first, then the protections of any one of the elements, as the surface refuses a move
// of a protected element. The protections themselves stay open to a user with the right,
// or a protected element could never be freed again.
PropertyLock lockOf(const QList<QObject *> &elements, const InspectedProperty &property, const InspectorRights &rights);

// The text that tells the user why a row is locked; its key in the designer window's
// part of the language file and the built-in text.
QString propertyLockKey(PropertyLock lock);
QString propertyLockText(PropertyLock lock);

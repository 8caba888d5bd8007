#pragma once

#include "inspectedproperty.h"

class QObject;

// Which section of the inspector a published property belongs to. `path` is the
// property's path from the element ("Caption", "Font.Size", "Size.Left").
PropertyGroup groupOfProperty(const QObject *element, const QString &path);

// The section's heading: its key in the designer window's part of the language file and
// the built-in text.
QString propertyGroupKey(PropertyGroup group);
QString propertyGroupTitle(PropertyGroup group);

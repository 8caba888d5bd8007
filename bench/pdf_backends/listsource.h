#pragma once

#include "listpages.h"

#include <QString>

// The list of the report benchmark's bookings table: `records` rows of the demo database,
// written into `folder`, read into texts as the report would print them.
namespace ListSource {
bool make(const QString &folder, int records, ListTexts *list, QString *error);
}

#pragma once

#include <QString>
#include <QStringList>

class Component;
class TStringList;

// The base name itself when keepIfFree is set and no component of the owner has it;
// otherwise the base name with the smallest number from 1 that no component uses.
QString UniqueComponentName(const Component *owner, const QString &baseName, bool keepIfFree);

// The standard name of a new table dataset: the table name up to its first "." joined
// by "_" to the catalogue's "DefaultTableName" text, numbered ("bookings_Table1"); the
// text alone when there is no table name ("Table1").
QString DefaultDatasetName(const TStringList &catalogue, const Component *owner, const QString &tableName);

// Leading and trailing spaces removed (only spaces; tabs stay).
QString TrimSpaces(const QString &text);

bool ContainsIgnoreCase(const QStringList &list, const QString &text);

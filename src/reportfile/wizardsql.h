#pragma once

#include "wizardcondition.h"

#include <QStringList>

class TQRDatabaseSettings;

// The SQL a wizard query generates from its table, conditions and sort fields.
//
// Values typed into conditions never change the statement's structure: a value is a
// number written bare (for a numeric field) or else a text constant in single quotes with
// quotes inside doubled, whatever string and date delimiters the settings give (they are
// kept as stored, for names and wildcards); table, field and sort names from a report file are
// delimited the same way (a plain name stays bare where the settings give no delimiter,
// any other gets double quotes); NUL characters are dropped. Everything else is written
// as the wizard always wrote it.
namespace WizardSql {

// The condition's text, at most 255 characters as long as its field name allows: the
// value is cut to fit before it is delimited, never the text. A condition compared
// without regard to case has its Value upper-cased, and it stays so.
QString conditionSql(TWizQueryFilter &condition, const QString &alias, const TQRDatabaseSettings &settings);

// One line per clause: SELECT, WHERE / AND / OR per condition, ORDER BY wrapped at 70.
QStringList build(const QString &tableName, QList<TWizQueryFilter> &conditions, const QStringList &orderFields,
                  const TQRDatabaseSettings &settings);

// True for a number as SQL can take it: optional sign, digits with an optional
// fraction, optional exponent; spaces around allowed.
bool isPlainNumber(const QString &text);

} // namespace WizardSql

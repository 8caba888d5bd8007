#pragma once

#include <QString>

// Who the program is, in the one place that names it: the scheduling product's database
// as reports name it, the session the program opens it in, and the title of its windows.
// Report files store the database name, so it never changes.
namespace ProgramIdentity {

inline QString databaseName() { return QStringLiteral("Tavora"); }
inline QString sessionName() { return QStringLiteral("TavoraRepSession"); }
inline QString title() { return QStringLiteral("Tavora Reporter"); }

} // namespace ProgramIdentity

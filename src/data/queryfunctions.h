#pragma once

// The SQL functions a report's query may call on SQLite: the library's core scalar,
// aggregate, window, date and time and math functions, which compute on the values
// given. Everything else is refused, whatever the library was built with: functions
// that load code, report on the process or the build, or come from extensions.
namespace QueryFunctions {

// Matched without regard to case, as SQLite matches function names.
bool isAllowed(const char *name);

} // namespace QueryFunctions

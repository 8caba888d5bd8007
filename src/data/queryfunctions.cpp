#include "queryfunctions.h"

#include <sqlite3.h>

namespace {

// One row per name; a name SQLite does not have in this build is simply never asked for.
const char *const kAllowed[] = {
    // core scalar functions
    "abs", "char", "coalesce", "concat", "concat_ws", "format", "glob", "hex", "ifnull", "iif",
    "instr", "length", "like", "likelihood", "likely", "lower", "ltrim", "max", "min", "nullif",
    "octet_length", "printf", "quote", "random", "replace", "round", "rtrim", "sign", "soundex",
    "substr", "substring", "trim", "typeof", "unhex", "unicode", "unlikely", "upper",
    // aggregate functions
    "avg", "count", "group_concat", "string_agg", "sum", "total",
    // window functions
    "row_number", "rank", "dense_rank", "percent_rank", "cume_dist", "ntile", "lag", "lead",
    "first_value", "last_value", "nth_value",
    // date and time functions
    "date", "time", "datetime", "julianday", "unixepoch", "strftime", "timediff",
    "current_date", "current_time", "current_timestamp",
    // math functions
    "acos", "acosh", "asin", "asinh", "atan", "atan2", "atanh", "ceil", "ceiling", "cos", "cosh",
    "degrees", "exp", "floor", "ln", "log", "log10", "log2", "mod", "pi", "pow", "power",
    "radians", "sin", "sinh", "sqrt", "tan", "tanh", "trunc",
};

} // namespace

bool QueryFunctions::isAllowed(const char *name)
{
    if (!name)
        return false;
    for (const char *allowed : kAllowed)
        if (sqlite3_stricmp(name, allowed) == 0)
            return true;
    return false;
}

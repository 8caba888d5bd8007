#pragma once

#include <QStringList>

// What the query dialog accepts as a report's SQL text.
namespace QueryTextCheck {

enum class Verdict {
    Accepted,
    NotSelect,           // the first line with text does not begin with SELECT
    SeveralStatements,   // something follows a ";" that ends the first statement
};

// No lines at all pass (an empty query). Otherwise the first line that is not blank
// must begin with SELECT in any case, after leading blanks; when every line is blank the
// text is refused. A ";" outside quotes and comments may be followed only by blanks,
// comments and further ";".
Verdict check(const QStringList &lines);

// The text up to its first ";" outside quotes and comments (all of it when there is none).
QString firstStatement(const QString &text);

} // namespace QueryTextCheck

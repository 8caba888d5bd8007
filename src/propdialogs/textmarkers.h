#pragma once

#include <QString>

class TQuickRep;

// The two markers the memo and rich text editors insert into an element's text.
namespace TextMarkers {

// "%%" + expression + "%%", the expression wrapped in STR( ) unless a trial evaluation
// against the report yields a text (so the template always receives a text).
QString expressionField(const QString &expression, const TQuickRep *report);

// The memo's toggle: a line beginning with "%DEL" loses those four characters, any other
// line gets them in front.
QString toggledDeleteMark(const QString &line);

inline constexpr char16_t kDeleteMark[] = u"%DEL";

} // namespace TextMarkers

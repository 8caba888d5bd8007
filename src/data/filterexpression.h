#pragma once

#include "fielddefs.h"

#include <QString>
#include <QVariant>
#include <QVector>

#include <memory>

// A dataset filter in the engine's syntax, compiled against the field definitions:
//   LoginID = 'O''Neil'
//   (Room = 'A1' OR Room = 'B2') AND NOT Cancelled AND Persons >= 4
//   LastOut IS NULL
// Field names may be written plain, in double quotes or in square brackets; texts in
// single quotes with '' for a quote. Text compares with regard to case. A comparison
// with a null value is false (except IS NULL). Literals are converted to the field's
// type when compiled, so `StartDate > '2025-01-01'` compares dates.
class FilterExpression
{
public:
    // Raises EDatabaseError with the position of the fault for a text that does not
    // parse or names an unknown field.
    static std::shared_ptr<FilterExpression> compile(const QString &text, const TFieldDefs &defs);

    virtual ~FilterExpression() = default;
    // `values` holds one value per field definition, as stored.
    virtual bool matches(const QVector<QVariant> &values) const = 0;
};

#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

class TWizQuery;

// One condition of a wizard query: which field, how compared, with what. A plain value,
// not a component.
struct TWizQueryFilter {
    enum Operator : quint8 {
        Equal = 0, Greater = 1, Less = 2, LessOrEqual = 3, GreaterOrEqual = 4, Like = 5,
        Between = 6, In = 7, IsNull = 8, IsNotNull = 9, NotEqual = 10,
    };
    static constexpr int kOperatorCount = 11;
    // Field type codes of the class library (TFieldType order).
    enum DataTypeCode : quint8 {
        ftUnknown = 0, ftString = 1, ftSmallint = 2, ftInteger = 3, ftWord = 4, ftBoolean = 5,
        ftFloat = 6, ftCurrency = 7, ftBCD = 8, ftDate = 9, ftTime = 10, ftDateTime = 11,
        ftAutoInc = 14,
    };
    // Separates the bounds of BETWEEN and the items of IN inside Value.
    static constexpr QChar kListSeparator = QChar(0);

    QString FieldName;
    quint8 Operator = Equal;
    bool OrConnection = false;
    QString Value;
    quint8 DataType = ftString;
    bool CaseSensitive = true;
    TWizQuery *Query = nullptr;   // the owning query; not stored

    static QString operatorSql(quint8 op);   // "=", "LIKE", "IS NULL" ...; empty when unknown
    static bool isNumericType(quint8 dataType);
};

// The "Filters" block: a count byte, then per condition a version byte (101), the field
// name, operator, OR flag, value, data type and case flag. Versions up to 100 held a
// numeric flag where the data type now is (non-zero: integer, zero: string).
namespace WizardFilters {
constexpr quint8 kVersion = 101;

QByteArray write(const QList<TWizQueryFilter> &filters);
// Appends the conditions read; false with an error text for a block that is cut short
// or malformed (the conditions read before the fault stay appended).
bool read(const QByteArray &block, QList<TWizQueryFilter> &filters, QString *error = nullptr);
}

#include "wizardsql.h"

#include "elements/databasesettings.h"

#include <QRegularExpression>

namespace WizardSql {

namespace {
using S = TQRDatabaseSettings;

// The value between its delimiters, with the closing delimiter doubled inside it, so
// that the value cannot end the constant early. A text needs some delimiter: settings
// without any get single quotes.
QString delimited(const QString &value, QString left, QString right)
{
    if (right.isEmpty()) {
        left = left.isEmpty() ? QStringLiteral("'") : left;
        right = QStringLiteral("'");
    }
    QString v = value;
    v.replace(right, right + right);
    return left + v + right;
}

// Where a date goes: date delimiters for dates (and for date-times outside BETWEEN/IN),
// string delimiters otherwise; numbers bare when they are numbers.
QString valueByType(const QString &value, quint8 dataType, bool insideList, const S &s)
{
    if (TWizQueryFilter::isNumericType(dataType)) {
        if (isPlainNumber(value))
            return value;
        return delimited(value, s.stringLeft(), s.stringRight());
    }
    const bool dateDelimiters = dataType == TWizQueryFilter::ftDate
        || (dataType == TWizQueryFilter::ftDateTime && !insideList);
    if (dateDelimiters)
        return delimited(value, s.dateLeft(), s.dateRight());
    return delimited(value, s.stringLeft(), s.stringRight());
}
} // namespace

bool isPlainNumber(const QString &text)
{
    static const QRegularExpression number(QStringLiteral("^\\s*[+-]?(\\d+(\\.\\d*)?|\\.\\d+)([eE][+-]?\\d+)?\\s*$"));
    return number.match(text).hasMatch();
}

QString conditionSql(TWizQueryFilter &c, const QString &alias, const S &s)
{
    const QString qualifier = alias.isEmpty() ? QString() : alias + u'.';
    const QString field = qualifier + s.fieldLeft() + c.FieldName + s.fieldRight();
    const QString op = TWizQueryFilter::operatorSql(c.Operator);
    QString head;
    if (c.CaseSensitive) {
        head = u'(' + field + u' ' + op;
    } else {
        c.Value = c.Value.toUpper();
        head = QStringLiteral("(UPPER(") + field + QStringLiteral(") ") + op;
    }

    QString text;
    switch (c.Operator) {
    case TWizQueryFilter::Like:
        text = head + u' ' + delimited(c.Value + s.wildcard(), s.stringLeft(), s.stringRight()) + u')';
        break;
    case TWizQueryFilter::Between: {
        const int cut = c.Value.indexOf(TWizQueryFilter::kListSeparator);
        const QString low = cut < 0 ? c.Value : c.Value.left(cut);
        const QString high = cut < 0 ? QString() : c.Value.mid(cut + 1);
        text = head + u' ' + valueByType(low, c.DataType, true, s) + QStringLiteral(" AND ")
            + valueByType(high, c.DataType, true, s) + u')';
        break;
    }
    case TWizQueryFilter::In: {
        QStringList items;
        for (const QString &item : c.Value.split(TWizQueryFilter::kListSeparator))
            items << valueByType(item, c.DataType, true, s);
        text = head + QStringLiteral(" (") + items.join(u',') + QStringLiteral("))");
        break;
    }
    case TWizQueryFilter::IsNull:
    case TWizQueryFilter::IsNotNull:
        text = head + u')';
        break;
    default:
        text = head + u' ' + valueByType(c.Value, c.DataType, false, s) + u')';
        break;
    }
    return text.left(255);
}

QStringList build(const QString &tableName, QList<TWizQueryFilter> &conditions, const QStringList &orderFields,
                  const S &s)
{
    QStringList sql;
    if (s.delimiterType() != S::delCustom && s.tableLeft().isEmpty() && tableName.contains(u'.'))
        sql << QStringLiteral("SELECT * FROM '") + tableName + QStringLiteral("' Q1");
    else
        sql << QStringLiteral("SELECT * FROM ") + s.tableLeft() + tableName + s.tableRight() + QStringLiteral(" Q1");

    for (int i = 0; i < conditions.size(); ++i) {
        const QString text = conditionSql(conditions[i], QStringLiteral("Q1"), s);
        if (i == 0)
            sql << QStringLiteral("WHERE ") + text;
        else
            sql << (conditions[i].OrConnection ? QStringLiteral("   OR ") : QStringLiteral("  AND ")) + text;
    }

    if (!orderFields.isEmpty()) {
        QString line = QStringLiteral("ORDER BY ");
        for (int i = 0; i < orderFields.size(); ++i) {
            const QString &entry = orderFields.at(i);
            if (entry.startsWith(u'-'))
                line += QStringLiteral("Q1.") + s.fieldLeft() + entry.mid(1) + s.fieldRight() + QStringLiteral(" DESC");
            else
                line += QStringLiteral("Q1.") + s.fieldLeft() + entry + s.fieldRight();
            if (i < orderFields.size() - 1) {
                line += QStringLiteral(", ");
                if (line.size() >= 70) {
                    sql << line;
                    line = QString(9, u' ');
                }
            }
        }
        sql << line;
    }
    return sql;
}

} // namespace WizardSql

#include "wizardsql.h"

#include "elements/databasesettings.h"

#include <QRegularExpression>

namespace WizardSql {

namespace {
using S = TQRDatabaseSettings;

// The most characters a condition's text takes; values are cut to fit, never the text.
constexpr int kMaxConditionLength = 255;

// The value between its delimiters, with the closing delimiter doubled inside it, so
// that the value cannot end the constant early. A text needs some delimiter: settings
// without any get single quotes. A NUL would end the statement where the engine reads
// it, so none is kept.
QString delimited(const QString &value, QString left, QString right)
{
    if (right.isEmpty()) {
        left = left.isEmpty() ? QStringLiteral("'") : left;
        right = QStringLiteral("'");
    }
    QString v = value;
    v.remove(QChar(0));
    v.replace(right, right + right);
    return left + v + right;
}

bool isPlainName(const QString &name)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return plain.match(name).hasMatch();
}

// A table or field name from the report file between the settings' delimiters, the
// closing one doubled inside it. Without delimiters a plain name stays bare and any
// other name gets the standard double quotes, so no name can add SQL of its own.
QString identifier(const QString &name, const QString &left, const QString &right)
{
    if (right.isEmpty() && isPlainName(name))
        return left + name;
    return right.isEmpty() ? delimited(name, QStringLiteral("\""), QStringLiteral("\"")) : delimited(name, left, right);
}

// A comparison value as an SQL text constant: single quotes, quotes inside doubled,
// whatever the settings' string or date delimiters say. Under double quotes SQLite would
// read a value that names a column as that column; the settings stay as stored.
QString literal(const QString &value)
{
    return delimited(value, QStringLiteral("'"), QStringLiteral("'"));
}

// Numbers bare when they are numbers; every other value a text constant.
QString valueByType(const QString &value, quint8 dataType)
{
    if (TWizQueryFilter::isNumericType(dataType) && isPlainNumber(value))
        return value;
    return literal(value);
}
} // namespace

bool isPlainNumber(const QString &text)
{
    static const QRegularExpression number(QStringLiteral("^\\s*[+-]?(\\d+(\\.\\d*)?|\\.\\d+)([eE][+-]?\\d+)?\\s*$"));
    return number.match(text).hasMatch();
}

namespace {
QString conditionWithValue(const TWizQueryFilter &c, const QString &head, const QString &value, const S &s)
{
    QString text;
    switch (c.Operator) {
    case TWizQueryFilter::Like:
        text = head + u' ' + literal(value + s.wildcard()) + u')';
        break;
    case TWizQueryFilter::Between: {
        const int cut = value.indexOf(TWizQueryFilter::kListSeparator);
        const QString low = cut < 0 ? value : value.left(cut);
        const QString high = cut < 0 ? QString() : value.mid(cut + 1);
        text = head + u' ' + valueByType(low, c.DataType) + QStringLiteral(" AND ")
            + valueByType(high, c.DataType) + u')';
        break;
    }
    case TWizQueryFilter::In: {
        QStringList items;
        for (const QString &item : value.split(TWizQueryFilter::kListSeparator))
            items << valueByType(item, c.DataType);
        text = head + QStringLiteral(" (") + items.join(u',') + QStringLiteral("))");
        break;
    }
    case TWizQueryFilter::IsNull:
    case TWizQueryFilter::IsNotNull:
        text = head + u')';
        break;
    default:
        text = head + u' ' + valueByType(value, c.DataType) + u')';
        break;
    }
    return text;
}
} // namespace

QString conditionSql(TWizQueryFilter &c, const QString &alias, const S &s)
{
    const QString qualifier = alias.isEmpty() ? QString() : alias + u'.';
    const QString field = qualifier + identifier(c.FieldName, s.fieldLeft(), s.fieldRight());
    const QString op = TWizQueryFilter::operatorSql(c.Operator);
    QString head;
    if (c.CaseSensitive) {
        head = u'(' + field + u' ' + op;
    } else {
        c.Value = c.Value.toUpper();
        head = QStringLiteral("(UPPER(") + field + QStringLiteral(") ") + op;
    }
    // Cutting the built text could end it inside a literal and turn what follows into
    // SQL; the value is cut instead, to the longest start that lets the whole fit (the
    // text grows with the value, so halving finds it).
    QString text = conditionWithValue(c, head, c.Value, s);
    if (text.size() <= kMaxConditionLength)
        return text;
    qsizetype fits = 0;
    qsizetype tooLong = c.Value.size();
    while (tooLong - fits > 1) {
        const qsizetype middle = fits + (tooLong - fits) / 2;
        if (conditionWithValue(c, head, c.Value.left(middle), s).size() <= kMaxConditionLength)
            fits = middle;
        else
            tooLong = middle;
    }
    return conditionWithValue(c, head, c.Value.left(fits), s);
}

QStringList build(const QString &tableName, QList<TWizQueryFilter> &conditions, const QStringList &orderFields,
                  const S &s)
{
    QStringList sql;
    if (s.delimiterType() != S::delCustom && s.tableLeft().isEmpty() && tableName.contains(u'.'))
        sql << QStringLiteral("SELECT * FROM ") + delimited(tableName, QStringLiteral("'"), QStringLiteral("'"))
                + QStringLiteral(" Q1");
    else
        sql << QStringLiteral("SELECT * FROM ") + identifier(tableName, s.tableLeft(), s.tableRight()) + QStringLiteral(" Q1");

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
                line += QStringLiteral("Q1.") + identifier(entry.mid(1), s.fieldLeft(), s.fieldRight()) + QStringLiteral(" DESC");
            else
                line += QStringLiteral("Q1.") + identifier(entry, s.fieldLeft(), s.fieldRight());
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

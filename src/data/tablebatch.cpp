// Reading a table in batches: each batch is a statement of its own that continues after
// (or before) the last record read, by its index columns and key, with bound values.
#include "tablecursor.h"

#include "databasestore.h"

#include <QSqlError>
#include <QSqlQuery>

namespace {

// One column of the total order: an index column or a part of the key.
struct OrderPart
{
    QString expression;
    // The placeholder for the bound value, with a cast where the column needs one.
    QString marker;
    bool nullable;
    QVariant value;
};

} // namespace

// Equality with NULL is never true in SQL, so a null range value becomes IS NULL and binds
// nothing; otherwise one placeholder and one value are added together.
void TableCursor::rangeCondition(const TableSelection &selection, QStringList &conditions, QVariantList &values) const
{
    for (int i = 0; i < selection.rangeColumns.size(); ++i) {
        const QString column = quoteName(selection.rangeColumns.at(i));
        const QVariant value = selection.rangeValues.value(i);
        if (value.isNull()) {
            conditions.append(column + QStringLiteral(" IS NULL"));
        } else {
            conditions.append(column + QStringLiteral(" = ?"));
            values.append(value);
        }
    }
}

// Selects the rows strictly beyond from in the total order: a part's alternative keeps the earlier
// parts equal and lets this one lie further. In a file ordered by Name, going forward from Name
// 'Kim' with rowid 7 gives Name >= 'Kim' AND (Name > 'Kim' OR (Name = 'Kim' AND rowid > 7)),
// binding Kim three times and then 7.
void TableCursor::keysetCondition(const TFieldDefs &defs, const TableSelection &selection, const Row &from, bool backward,
                                  QStringList &conditions, QVariantList &values) const
{
    QList<OrderPart> parts;
    for (int i = 0; i < selection.orderBy.size(); ++i) {
        const TFieldDef *def = defs.find(selection.orderBy.at(i));
        parts.append({quoteName(selection.orderBy.at(i)), QStringLiteral("?"), !def || !def->required, from.position.value(i)});
    }
    // The key closes the order, so that rows with equal index values still have one fixed
    // sequence; without it a batch that ends among equals could skip or repeat rows.
    if (!m_server) {
        parts.append({QStringLiteral("rowid"), QStringLiteral("?"), false, from.key});
    } else if (m_keyColumns.isEmpty()) {
        parts.append({QStringLiteral("ctid"), QStringLiteral("?::tid"), false, from.key});
    } else {
        // A key of several columns is held as a list, a single one as the bare value.
        const QVariantList key = m_keyColumns.size() > 1 ? from.key.toList() : QVariantList{from.key};
        for (int i = 0; i < m_keyColumns.size(); ++i)
            parts.append({quoteName(m_keyColumns.at(i)), QStringLiteral("?"), false, key.value(i)});
    }
    // SQLite sorts NULL first, a server last; a descending read is the exact reverse.
    const bool nullsFirst = !m_server;
    const QString beyond = backward ? QStringLiteral(" < ") : QStringLiteral(" > ");
    QStringList alternatives;
    QVariantList alternativeValues;
    QStringList equalSoFar;
    QVariantList equalValues;
    for (const OrderPart &part : std::as_const(parts)) {
        // The records beyond `from` in this column, the ones before being equal.
        QString further;
        QVariantList furtherValues;
        if (part.value.isNull()) {
            // From a null, the rows with a value lie further only if nulls come first in the
            // reading direction; otherwise this part adds no alternative.
            if (nullsFirst != backward)
                further = part.expression + QStringLiteral(" IS NOT NULL");
        } else {
            further = part.expression + beyond + part.marker;
            furtherValues.append(part.value);
            // Nulls come last in this reading direction, so they too lie beyond any value, and the
            // comparison alone would drop them.
            if (part.nullable && nullsFirst == backward)
                further = QStringLiteral("(%1 OR %2 IS NULL)").arg(further, part.expression);
        }
        if (!further.isEmpty()) {
            QStringList all = equalSoFar;
            all.append(further);
            alternatives.append(all.size() == 1 ? all.first() : QStringLiteral("(%1)").arg(all.join(QStringLiteral(" AND "))));
            alternativeValues += equalValues;
            alternativeValues += furtherValues;
        }
        if (part.value.isNull()) {
            equalSoFar.append(part.expression + QStringLiteral(" IS NULL"));
        } else {
            equalSoFar.append(part.expression + QStringLiteral(" = ") + part.marker);
            equalValues.append(part.value);
        }
    }
    // A plain bound on the first column lets the database start its index scan there.
    const OrderPart &lead = parts.first();
    // The bound is left out where null rows are still to come, because it would exclude them.
    if (!lead.value.isNull() && (!lead.nullable || nullsFirst != backward)) {
        conditions.append(lead.expression + (backward ? QStringLiteral(" <= ") : QStringLiteral(" >= ")) + lead.marker);
        values.append(lead.value);
    }
    // No part can go further, so no row may match; adding no condition would select the whole
    // range again.
    if (alternatives.isEmpty()) {
        conditions.append(QStringLiteral("1 = 0"));
        return;
    }
    conditions.append(alternatives.size() == 1 ? alternatives.first()
                                               : QStringLiteral("(%1)").arg(alternatives.join(QStringLiteral(" OR "))));
    values += alternativeValues;
}

QString TableCursor::whereClause(const TFieldDefs &defs, const TableSelection &selection, const Row *from, bool backward,
                                 QVariantList &values)
{
    m_clock.start();
    // keysetCondition and the ORDER BY in readBatch both read m_keyColumns, so the key columns are
    // loaded before either uses them.
    loadKeyColumns();
    QStringList conditions;
    rangeCondition(selection, conditions, values);
    if (from)
        keysetCondition(defs, selection, *from, backward, conditions, values);
    return conditions.isEmpty() ? QString() : QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
}

void TableCursor::readBatch(const TFieldDefs &defs, const TableSelection &selection, const Row *from, bool backward,
                            int limit, QList<Row> &rows)
{
    QVariantList values;
    const QString where = whereClause(defs, selection, from, backward, values);
    QStringList order;
    const QString direction = backward ? QStringLiteral(" DESC") : QString();
    for (const QString &column : selection.orderBy)
        order.append(quoteName(column) + direction);
    // These columns and directions must agree with the parts in keysetCondition, or the next batch
    // would not continue where this one ended.
    if (!m_server)
        order.append(QStringLiteral("rowid") + direction);
    else if (m_keyColumns.isEmpty())
        order.append(QStringLiteral("ctid") + direction);
    else
        for (const QString &k : m_keyColumns)
            order.append(quoteName(k) + direction);
    QString columns = selectList(defs);
    // The order columns are selected once more at the end and their number goes to readRows, so
    // that a row's position can later serve as from.
    if (!selection.orderBy.isEmpty())
        columns += QStringLiteral(", ") + positionList(selection.orderBy);
    QString sql = QStringLiteral("SELECT %1 FROM %2%3").arg(columns, quoteName(m_tableName), where);
    sql += QStringLiteral(" ORDER BY %1 LIMIT %2").arg(order.join(QStringLiteral(", "))).arg(qMax(1, limit));
    readRows(sql, values, defs, int(selection.orderBy.size()), rows);
}

// With before set, counts the rows that precede it, which is its zero-based place in the
// selection: 2 for the third row. Without it the whole selection is counted.
qint64 TableCursor::count(const TFieldDefs &defs, const TableSelection &selection, const Row *before)
{
    QVariantList values;
    const QString sql = QStringLiteral("SELECT COUNT(*) FROM %1%2")
                            .arg(quoteName(m_tableName), whereClause(defs, selection, before, true, values));
    QSqlQuery q(db());
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        fail(QStringLiteral("read"), q.lastError());
    for (const QVariant &v : std::as_const(values))
        q.addBindValue(v);
    if (!q.exec() || !q.next())
        fail(QStringLiteral("read"), q.lastError());
    return q.value(0).toLongLong();
}

#pragma once

#include <QVariant>
#include <QVector>

// One record as read from a table or query: the values of its columns in field
// definition order, as stored, and the key that finds it again for an update (SQLite's
// record number, a server table's primary key; null for query results).
struct DataRecord
{
    QVector<QVariant> values;
    QVariant key;
};

#pragma once

#include <QVariant>
#include <QVariantList>
#include <QVector>

// One record as read from a table or query: the values of its columns in field
// definition order, as stored, and the key that finds it again for an update (SQLite's
// record number, a server table's primary key; null for query results). A table read in
// an index order also keeps the index columns as stored (`position`): the next batch
// continues after them.
struct DataRecord
{
    QVector<QVariant> values;
    QVariant key;
    QVariantList position;
};

/*
 * Runs a SELECT directly on the SQLite handle beneath a Qt connection and appends one typed record
 * per row. Parameters are bound by their variant type, then each row is cut into key, fields and
 * position columns by counting. Field values are converted by the stored kind together with the
 * field's type, while position values keep the stored kind. An error raises and leaves the rows
 * already appended in the caller's list; the statement is finalized on every way out.
 */
#include "sqlitereader.h"

#include "dataerror.h"
#include "fieldconvert.h"

#include <QSqlDriver>

#include <sqlite3.h>

sqlite3 *sqliteHandleOf(const QSqlDatabase &db)
{
    // The driver hands its handle out inside a QVariant, and the type name is checked before the
    // cast because another driver's handle would be a different pointer type.
    const QVariant v = db.driver() ? db.driver()->handle() : QVariant();
    if (!v.isValid() || qstrcmp(v.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3 *const *>(v.constData());
}

namespace {

// Statement ownership, also when a row raises.
struct Statement
{
    sqlite3_stmt *stmt = nullptr;
    // Finalizing a null statement does nothing, so this also holds when preparing failed.
    ~Statement() { sqlite3_finalize(stmt); }
};

// Keeps SQLite's own kind of value with no regard to the field type: a whole amount stays an
// integer here, where readColumn would make it a double.
QVariant rawColumn(sqlite3_stmt *stmt, int column)
{
    switch (sqlite3_column_type(stmt, column)) {
    case SQLITE_NULL:
        return QVariant();
    case SQLITE_INTEGER:
        return qlonglong(sqlite3_column_int64(stmt, column));
    case SQLITE_FLOAT:
        return sqlite3_column_double(stmt, column);
    case SQLITE_BLOB:
        // The bytes are copied, as SQLite's pointer is valid only until the next step or
        // conversion on the statement.
        return QByteArray(static_cast<const char *>(sqlite3_column_blob(stmt, column)), sqlite3_column_bytes(stmt, column));
    default:
        return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, column)), sqlite3_column_bytes(stmt, column));
    }
}

int bindValue(sqlite3_stmt *stmt, int index, const QVariant &v)
{
    if (v.isNull())
        return sqlite3_bind_null(stmt, index);
    switch (v.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Bool:
        return sqlite3_bind_int64(stmt, index, v.toLongLong());
    case QMetaType::Double:
        return sqlite3_bind_double(stmt, index, v.toDouble());
    case QMetaType::QByteArray: {
        const QByteArray bytes = v.toByteArray();
        // SQLITE_TRANSIENT makes SQLite take its own copy, needed because the local buffer is gone
        // when this function returns, before the statement is stepped. The text case below relies
        // on the same.
        return sqlite3_bind_blob(stmt, index, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
    }
    default: {
        const QByteArray text = v.toString().toUtf8();
        return sqlite3_bind_text(stmt, index, text.constData(), int(text.size()), SQLITE_TRANSIENT);
    }
    }
}

QVariant readColumn(sqlite3_stmt *stmt, int column, Db::TFieldType type)
{
    // SQLite stores a kind per value, not per column, so the switch goes by what the row really
    // holds. An integer 12 becomes 12.0 in a float field, true in a boolean field and stays 12
    // elsewhere.
    switch (sqlite3_column_type(stmt, column)) {
    case SQLITE_NULL:
        return QVariant();
    case SQLITE_INTEGER:
        if (type == Db::ftBoolean)
            return sqlite3_column_int64(stmt, column) != 0;
        // A whole amount in a numeric column is stored as an integer.
        if (FieldConvert::isFloatType(type))
            return double(sqlite3_column_int64(stmt, column));
        return qlonglong(sqlite3_column_int64(stmt, column));
    case SQLITE_FLOAT:
        return sqlite3_column_double(stmt, column);
    case SQLITE_BLOB: {
        const void *data = sqlite3_column_blob(stmt, column);
        return QByteArray(static_cast<const char *>(data), sqlite3_column_bytes(stmt, column));
    }
    default: {
        const char *text = reinterpret_cast<const char *>(sqlite3_column_text(stmt, column));
        const int bytes = sqlite3_column_bytes(stmt, column);
        if (FieldConvert::isDateTimeType(type) && bytes < 40) {
            // Stored dates are ASCII: widen them on the stack, no allocation.
            char16_t wide[40];
            for (int i = 0; i < bytes; ++i)
                wide[i] = char16_t(static_cast<unsigned char>(text[i]));
            // Text that does not parse as the field's date or time type is returned as it stands,
            // so the stored content is not lost.
            QVariant typed = FieldConvert::dateTimeFromText(type, QStringView(wide, bytes));
            if (typed.isNull())
                return QString::fromUtf8(text, bytes);
            return typed;
        }
        return QString::fromUtf8(text, bytes);
    }
    }
}

} // namespace

bool readWithSqlite(const QSqlDatabase &db, const QString &sql, const QVariantList &values, const TFieldDefs &defs,
                    QList<DataRecord> &rows, const QString &displayName, int positionColumns)
{
    // This must stay ahead of all other work: false promises the caller that nothing was read and
    // that it can run the query another way.
    sqlite3 *handle = sqliteHandleOf(db);
    if (!handle)
        return false;
    Statement s;
    const QByteArray utf8 = sql.toUtf8();
    auto fail = [&](const char *what) {
        throw EDatabaseError(QStringLiteral("Cannot %1 table '%2': %3")
                                 .arg(QString::fromLatin1(what), displayName, QString::fromUtf8(sqlite3_errmsg(handle))));
    };
    if (sqlite3_prepare_v2(handle, utf8.constData(), int(utf8.size()), &s.stmt, nullptr) != SQLITE_OK)
        fail("read");
    // SQLite numbers parameters from 1, the list from 0.
    for (int i = 0; i < values.size(); ++i)
        if (bindValue(s.stmt, i + 1, values.at(i)) != SQLITE_OK)
            fail("read");
    const int columns = sqlite3_column_count(s.stmt);
    // What remains after fields and positions is the key. With rowid, three fields and one
    // position column there are 5 columns: 5 - 3 - 1 = 1 key column, fields from column 1 and the
    // position in column 4.
    const int keyColumns = columns - defs.count() - positionColumns;
    if (keyColumns < 0)
        fail("read");
    for (;;) {
        const int rc = sqlite3_step(s.stmt);
        if (rc == SQLITE_DONE)
            break;
        if (rc != SQLITE_ROW) {
            // Busy and locked get an error type of their own, so that callers can tell waiting for
            // another user from a real failure.
            if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED)
                throw ELockError(QStringLiteral("Table '%1' is locked by another user: %2")
                                     .arg(displayName, QString::fromUtf8(sqlite3_errmsg(handle))));
            fail("read");
        }
        DataRecord row;
        if (keyColumns > 0)
            row.key = qlonglong(sqlite3_column_int64(s.stmt, 0));
        // Each value is built in its place: no empty value made first and then replaced.
        row.values.reserve(defs.count());
        for (int i = 0; i < defs.count(); ++i)
            row.values.emplaceBack(readColumn(s.stmt, keyColumns + i, defs.at(i).dataType));
        if (positionColumns > 0) {
            row.position.reserve(positionColumns);
            for (int i = 0; i < positionColumns; ++i)
                row.position.append(rawColumn(s.stmt, keyColumns + defs.count() + i));
        }
        rows.append(std::move(row));
    }
    return true;
}

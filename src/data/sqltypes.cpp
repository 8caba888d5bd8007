// The engine's field types and the SQL types of the two databases, both ways.
#include "tablecursor.h"

#include <QRegularExpression>

// Matches by substring, so the order of the tests decides, and a longer word must come before one
// it contains: VARBYTES before BYTES, SMALLINT and BIGINT before INT, TIMESTAMP and DATETIME
// before DATE and TIME. An empty or unknown type ends as ftString, with the size left as
// constructed.
TFieldDef fieldDefFromDeclaredType(const QString &name, const QString &declaredType, bool notNull)
{
    TFieldDef def;
    def.name = name;
    def.required = notNull;
    const QString t = declaredType.trimmed().toUpper();
    // Captures the number that follows an opening parenthesis: VARCHAR(30) gives 30, and a type
    // without one gives 0.
    static const QRegularExpression sizeRe(QStringLiteral("\\(\\s*(\\d+)"));
    const auto m = sizeRe.match(t);
    const int size = m.hasMatch() ? m.captured(1).toInt() : 0;
    auto has = [&](const char *word) { return t.contains(QLatin1String(word)); };
    if (has("AUTOINC") || has("SERIAL"))
        def.dataType = Db::ftAutoInc;
    else if (has("GRAPHIC"))
        def.dataType = Db::ftGraphic;
    else if (has("VARBYTES"))
        def.dataType = Db::ftVarBytes, def.size = size;
    else if (has("BYTES"))
        def.dataType = Db::ftBytes, def.size = size;
    else if (has("BLOB") || has("BYTEA") || has("BINARY"))
        def.dataType = Db::ftBlob;
    else if (has("MEMO") || has("TEXT") || has("CLOB"))
        def.dataType = Db::ftMemo;
    else if (has("CHAR") || has("STRING"))
        def.dataType = Db::ftString, def.size = size;
    else if (has("BOOL") || has("LOGICAL"))
        def.dataType = Db::ftBoolean;
    else if (has("SMALLINT"))
        def.dataType = Db::ftSmallint;
    else if (has("WORD"))
        def.dataType = Db::ftWord;
    else if (has("BIGINT") || has("LARGEINT"))
        def.dataType = Db::ftLargeint;
    else if (has("INT"))
        def.dataType = Db::ftInteger;
    else if (has("MONEY") || has("CURRENCY"))
        def.dataType = Db::ftCurrency;
    else if (has("NUMERIC") || has("DECIMAL") || has("BCD"))
        def.dataType = Db::ftBCD, def.size = size;
    else if (has("REAL") || has("FLOA") || has("DOUB"))
        def.dataType = Db::ftFloat;
    else if (has("TIMESTAMP") || has("DATETIME"))
        def.dataType = Db::ftDateTime;
    else if (has("DATE"))
        def.dataType = Db::ftDate;
    else if (has("TIME"))
        def.dataType = Db::ftTime;
    else
        def.dataType = Db::ftString;
    return def;
}

// A file keeps words such as WORD, MEMO and GRAPHIC, which SQLite accepts as type names and
// fieldDefFromDeclaredType maps back to the same field type. On the server some differences are
// lost: GRAPHIC, BYTES and VARBYTES all become BYTEA, which reads back as ftBlob, and WORD becomes
// INTEGER, which reads back as ftInteger.
QString declaredTypeFor(const TFieldDef &def, bool server)
{
    switch (def.dataType) {
    case Db::ftString: case Db::ftWideString: case Db::ftFixedChar:
        // A size of 0 or less becomes 255, while 30 gives VARCHAR(30). The three string types
        // share this form, so each of them reads back as ftString.
        return QStringLiteral("VARCHAR(%1)").arg(def.size > 0 ? def.size : 255);
    case Db::ftSmallint: return QStringLiteral("SMALLINT");
    case Db::ftWord: return server ? QStringLiteral("INTEGER") : QStringLiteral("WORD");
    case Db::ftInteger: return QStringLiteral("INTEGER");
    case Db::ftLargeint: return QStringLiteral("BIGINT");
    // SQLite makes a primary key column an alias of the rowid only when its declared type is
    // exactly INTEGER. The word alone reads back as ftInteger.
    case Db::ftAutoInc: return server ? QStringLiteral("SERIAL") : QStringLiteral("INTEGER");
    case Db::ftBoolean: return QStringLiteral("BOOLEAN");
    case Db::ftFloat: return server ? QStringLiteral("DOUBLE PRECISION") : QStringLiteral("DOUBLE");
    case Db::ftCurrency: return server ? QStringLiteral("MONEY") : QStringLiteral("CURRENCY");
    case Db::ftBCD: return QStringLiteral("NUMERIC(18,%1)").arg(def.size);
    case Db::ftDate: return QStringLiteral("DATE");
    case Db::ftTime: return QStringLiteral("TIME");
    case Db::ftDateTime: return QStringLiteral("TIMESTAMP");
    case Db::ftMemo: case Db::ftFmtMemo: return server ? QStringLiteral("TEXT") : QStringLiteral("MEMO");
    case Db::ftGraphic: return server ? QStringLiteral("BYTEA") : QStringLiteral("GRAPHIC");
    case Db::ftBytes: return server ? QStringLiteral("BYTEA") : QStringLiteral("BYTES(%1)").arg(def.size);
    case Db::ftVarBytes: return server ? QStringLiteral("BYTEA") : QStringLiteral("VARBYTES(%1)").arg(def.size);
    default: return server ? QStringLiteral("BYTEA") : QStringLiteral("BLOB");
    }
}

/*
 * Holds the SQL spelling of the filter operators and the byte format in which a list of conditions
 * is stored. write and read mirror each other field by field, and BlockReader checks the remaining
 * length before it takes bytes, so a truncated block ends in an error text with the position
 * reached.
 */
#include "wizardcondition.h"

#include "core/cp1252.h"

QString TWizQueryFilter::operatorSql(quint8 op)
{
    // Indexed by the Operator values, so the order must match the enum: 5 gives LIKE, 10 gives <>.
    // A code of 11 or more gives an empty text.
    static const char *const kSql[kOperatorCount] = {"=", ">", "<", "<=", ">=", "LIKE", "BETWEEN", "IN",
                                                     "IS NULL", "IS NOT NULL", "<>"};
    return op < kOperatorCount ? QString::fromLatin1(kSql[op]) : QString();
}

bool TWizQueryFilter::isNumericType(quint8 dataType)
{
    switch (dataType) {
    case ftSmallint: case ftInteger: case ftWord: case ftFloat: case ftCurrency: case ftBCD: case ftAutoInc:
        return true;
    default:
        return false;
    }
}

namespace WizardFilters {

namespace {
// The cut keeps the length within its one byte: a text of 300 characters is stored as 255.
void writeShort(QByteArray &out, const QString &text)
{
    const QByteArray bytes = Cp1252::fromUnicode(text).left(255);
    out.append(char(bytes.size()));
    out.append(bytes);
}

class BlockReader
{
public:
    explicit BlockReader(const QByteArray &b) : m_b(b) {}
    bool byte(quint8 &v)
    {
        if (m_pos >= m_b.size())
            return false;
        v = quint8(m_b.at(m_pos++));
        return true;
    }
    bool shortText(QString &s)
    {
        quint8 n = 0;
        // The position already stands past the length byte here, so the rest of the block must
        // hold n bytes. On failure s is unchanged.
        if (!byte(n) || m_b.size() - m_pos < n)
            return false;
        s = Cp1252::toUnicode(m_b.constData() + m_pos, n);
        m_pos += n;
        return true;
    }
    qsizetype pos() const { return m_pos; }

private:
    // A reference, so the block must outlive the reader.
    const QByteArray &m_b;
    qsizetype m_pos = 0;
};
}

QByteArray write(const QList<TWizQueryFilter> &filters)
{
    QByteArray out;
    // The count has one byte; conditions after the 255th are not written.
    const int count = qMin<int>(int(filters.size()), 255);
    out.append(char(count));
    for (int i = 0; i < count; ++i) {
        const TWizQueryFilter &f = filters.at(i);
        out.append(char(kVersion));
        writeShort(out, f.FieldName);
        out.append(char(f.Operator));
        out.append(char(f.OrConnection ? 1 : 0));
        writeShort(out, f.Value);
        out.append(char(f.DataType));
        out.append(char(f.CaseSensitive ? 1 : 0));
    }
    return out;
}

bool read(const QByteArray &block, QList<TWizQueryFilter> &filters, QString *error)
{
    BlockReader r(block);
    quint8 count = 0;
    const auto fail = [&](const char *what) {
        if (error)
            *error = QStringLiteral("Filters: %1 at byte %2").arg(QLatin1String(what)).arg(r.pos());
        return false;
    };
    if (!r.byte(count))
        return fail("missing condition count");
    for (int i = 0; i < count; ++i) {
        TWizQueryFilter f;
        quint8 version = 0, op = 0, orFlag = 0, typeOrFlag = 0, cs = 0;
        if (!r.byte(version))
            return fail("condition cut short");
        if (version > kVersion)
            return fail("unknown condition version");
        if (!r.shortText(f.FieldName) || !r.byte(op) || !r.byte(orFlag) || !r.shortText(f.Value)
            || !r.byte(typeOrFlag) || !r.byte(cs))
            return fail("condition cut short");
        f.Operator = op;
        f.OrConnection = orFlag != 0;
        // Newer versions were refused above, so the first branch means exactly version 101. In an
        // older block a flag of 1 becomes ftInteger and 0 becomes ftString.
        f.DataType = version >= kVersion ? typeOrFlag
                                         : (typeOrFlag != 0 ? quint8(TWizQueryFilter::ftInteger) : quint8(TWizQueryFilter::ftString));
        f.CaseSensitive = cs != 0;
        filters.append(f);
    }
    return true;
}

} // namespace WizardFilters

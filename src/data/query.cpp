/*
 * Turns SQL text with named markers into text with "?" placeholders and a matching list of values,
 * and hands both to a runner that is made on first use. A change of the text closes the query and
 * rebuilds its parameters from the markers. Values come from bound parameters first, then from the
 * master's fields, and a change in the master runs an open query again. Parameters are also saved
 * and loaded with the component, where dates travel as day numbers.
 */
#include "query.h"

#include "databasestore.h"
#include "dataerror.h"
#include "field.h"
#include "queryrunner.h"

#include "core/filer.h"
#include "core/stream/streamvalue.h"

#include <QDateTime>
#include <QMetaEnum>

#include <optional>

// Passes the master's opening, closing and record moves on to masterChanged, which decides whether
// the query runs again.
class TDBISAMQuery::MasterLink final : public TDataLink
{
public:
    explicit MasterLink(TDBISAMQuery *query) : m_query(query) {}

protected:
    void activeChanged(bool) override { m_query->masterChanged(); }
    void recordChanged() override { m_query->masterChanged(); }

private:
    TDBISAMQuery *m_query;
};

TDBISAMQuery::TDBISAMQuery(Component *owner)
    : TDBISAMDataSet(owner), m_sql(new TStringList(this)), m_masterLink(std::make_unique<MasterLink>(this))
{
    connect(m_sql, &Persistent::changed, this, [this] { sqlChanged(); });
}

TDBISAMQuery::~TDBISAMQuery()
{
    // Closing comes first, while virtual calls still reach this class's closeCursor, which uses
    // the runner; from the base destructor they no longer would.
    close();
    m_masterLink.reset();
    m_runner.reset();
}

void TDBISAMQuery::setSql(TStringList *sql)
{
    // Only the lines are copied: m_sql stays the same object, so its connection to sqlChanged
    // holds.
    if (sql && sql != m_sql)
        m_sql->assign(sql);
}

QString TDBISAMQuery::sqlText() const
{
    return m_sql->lines().join(u'\n');
}

void TDBISAMQuery::setSqlText(const QString &text)
{
    m_sql->setText(text);
}

TDataSource *TDBISAMQuery::dataSource() const
{
    return m_masterLink->dataSource();
}

void TDBISAMQuery::setDataSource(TDataSource *source)
{
    // A query that is its own master would run again at its own record moves.
    if (source && source->dataSet() == this)
        throw EDatabaseError(QStringLiteral("%1: Circular data link").arg(displayName()));
    if (TDataSource *old = dataSource())
        old->removeFreeNotification(this);
    m_masterLink->setDataSource(source);
    if (source)
        source->freeNotification(this);
}

void TDBISAMQuery::sqlChanged()
{
    // A new text is a new query: it closes, and its parameters follow the markers.
    close();
    // Markers that repeat, in any case, share one parameter: ":a" and ":A" give a single entry.
    // Parameters whose marker is gone are dropped, since only names in the new list take over old
    // values.
    TParams fresh;
    for (const QString &name : parseSql(sqlText()).markers)
        if (!fresh.findParam(name))
            fresh.add(TParam(name));
    fresh.assignValues(m_params);
    m_params = fresh;
}

// Walks the text once and copies quoted parts, comments and casts unchanged, so that only real
// markers are replaced. "x = :Id AND y = ':z'" gives "x = ? AND y = ':z'" with the one marker
// "Id". Repeated names are listed each time, because every "?" needs its own value.
TDBISAMQuery::ParsedSql TDBISAMQuery::parseSql(const QString &sql)
{
    ParsedSql out;
    const int n = int(sql.size());
    int i = 0;
    auto isNameStart = [](QChar c) { return c.isLetter() || c == u'_'; };
    auto isNameChar = [](QChar c) { return c.isLetterOrNumber() || c == u'_'; };
    while (i < n) {
        const QChar c = sql.at(i);
        if (c == u'\'' || c == u'"' || c == u'`') {
            int end = i + 1;
            while (end < n) {
                if (sql.at(end) == c) {
                    // A doubled quote stands for the quote itself and does not end the text: in
                    // 'it''s' the scan steps over the pair and stops at the last quote.
                    if (end + 1 < n && sql.at(end + 1) == c) {
                        end += 2;
                        continue;
                    }
                    break;
                }
                ++end;
            }
            // Without a closing quote, end equals n: mid stops at the end of the text and the loop
            // ends.
            out.text += sql.mid(i, end - i + 1);
            i = end + 1;
            continue;
        }
        if (c == u'-' && i + 1 < n && sql.at(i + 1) == u'-') {
            const int end = int(sql.indexOf(u'\n', i));
            const int stop = end < 0 ? n : end;
            // The line break is left for the next pass, which copies it, so the comment still ends
            // there.
            out.text += sql.mid(i, stop - i);
            i = stop;
            continue;
        }
        if (c == u'/' && i + 1 < n && sql.at(i + 1) == u'*') {
            const int end = int(sql.indexOf(QLatin1String("*/"), i + 2));
            const int stop = end < 0 ? n : end + 2;
            out.text += sql.mid(i, stop - i);
            i = stop;
            continue;
        }
        // Both colons are taken together; otherwise the second one in "a::int" would start a
        // marker named "int".
        if (c == u':' && i + 1 < n && sql.at(i + 1) == u':') {
            out.text += QLatin1String("::");
            i += 2;
            continue;
        }
        // A colon right after a name character is no marker, as in "a:b", nor is one before a
        // digit, as in "12:30".
        if (c == u':' && i + 1 < n && isNameStart(sql.at(i + 1)) && (i == 0 || !isNameChar(sql.at(i - 1)))) {
            int end = i + 1;
            while (end < n && isNameChar(sql.at(end)))
                ++end;
            out.markers.append(sql.mid(i + 1, end - i - 1));
            out.text += u'?';
            i = end;
            continue;
        }
        out.text += c;
        ++i;
    }
    return out;
}

QVariantList TDBISAMQuery::boundValues(const QStringList &markers) const
{
    QVariantList values;
    TDataSet *master = m_masterLink->dataSet();
    // One value per marker in marker order, which is how the "?" placeholders are matched. A bound
    // null counts as given and hides the master's field; with no parameter value and no such
    // field, null is passed.
    for (const QString &name : markers) {
        const TParam *param = m_params.findParam(name);
        if (param && param->bound()) {
            values.append(param->value());
            continue;
        }
        TField *field = master && master->active() ? master->findField(name) : nullptr;
        values.append(field ? field->value() : QVariant());
    }
    return values;
}

QueryRunner &TDBISAMQuery::runner()
{
    if (!m_runner)
        m_runner = databaseStore().newQueryRunner();
    return *m_runner;
}

void TDBISAMQuery::masterChanged()
{
    // The query runs again for the master's record and starts at its first record.
    if (active() && !controlsDisabled()) {
        // Passing the open definitions keeps the values in the column types the fields already
        // have, and makes run raise when the number of columns differs.
        run(&fieldDefs());
        resetVisibleRecords();
    }
}

void TDBISAMQuery::execSQL()
{
    const ParsedSql parsed = parseSql(sqlText());
    runner().execute(parsed.text, boundValues(parsed.markers));
}

void TDBISAMQuery::prepare()
{
    // The check runs on the query's own connection: an open read is finished first.
    if (m_reading)
        pull(-1);
    const ParsedSql parsed = parseSql(sqlText());
    QueryRunner::Result result;
    runner().select(parsed.text, boundValues(parsed.markers), result, false);
}

namespace {

constexpr double kMsPerDay = 86400000.0;
// Streamed dates count days from here, with the time as the fraction: noon on 1 January 1900 is
// 2.5.
const QDateTime kDayZero(QDate(1899, 12, 30), QTime(0, 0));

StreamValue streamValueOf(const QVariant &v)
{
    if (v.isNull())
        return StreamValue{};   // type Null
    switch (v.typeId()) {
    case QMetaType::Bool:
        return StreamValue::fromBool(v.toBool());
    case QMetaType::Int: case QMetaType::LongLong: case QMetaType::UInt:
        return StreamValue::fromInteger(v.toLongLong());
    case QMetaType::Double:
        return StreamValue::fromExtended(v.toDouble());
    case QMetaType::QDate: case QMetaType::QDateTime: case QMetaType::QTime: {
        // A time alone is placed on day zero, so only its fraction remains: 06:00 becomes 0.25.
        QDateTime dt = v.typeId() == QMetaType::QTime ? QDateTime(kDayZero.date(), v.toTime()) : v.toDateTime();
        StreamValue value;
        value.type = ValueType::Date;
        // Rebuilding from date and time drops any time zone the value carried, so it is taken as
        // local time like kDayZero.
        value.real = double(kDayZero.msecsTo(QDateTime(dt.date(), dt.time()))) / kMsPerDay;
        return value;
    }
    default:
        return StreamValue::fromText(v.toString());
    }
}

QVariant variantOf(const StreamValue &v)
{
    switch (v.type) {
    case ValueType::Null: case ValueType::Nil: return QVariant();
    case ValueType::False: return false;
    case ValueType::True: return true;
    // The cast cuts towards zero, so half a millisecond is added away from zero first: 999.9999
    // becomes 1000, not 999, and negative values round alike.
    case ValueType::Date: return kDayZero.addMSecs(qint64(v.real * kMsPerDay + (v.real >= 0 ? 0.5 : -0.5)));
    default: break;
    }
    if (v.isInteger())
        return qlonglong(v.integer);
    if (v.isNumber())
        return v.toDouble();
    return v.text;
}

template <typename Enum>
QString enumKey(Enum value)
{
    return QString::fromLatin1(QMetaEnum::fromType<Enum>().valueToKey(value));
}

template <typename Enum>
std::optional<Enum> enumValue(const QString &key)
{
    bool ok = false;
    // An unknown key gives no value, and the caller then leaves the parameter's type as it is.
    const int v = QMetaEnum::fromType<Enum>().keyToValue(key.toLatin1().constData(), &ok);
    return ok ? std::optional<Enum>(Enum(v)) : std::nullopt;
}

} // namespace

void TDBISAMQuery::defineProperties(Filer &filer)
{
    TDBISAMDataSet::defineProperties(filer);
    auto read = [this](const StreamValue &value) {
        if (value.type != ValueType::Collection)
            return false;
        for (const StreamItem &item : value.items) {
            QString name;
            std::optional<Db::TFieldType> type;
            std::optional<Db::TParamType> paramType;
            // The properties may come in any order, so the value is only remembered here and set
            // after the type, because setDataType drops the value.
            const StreamValue *stored = nullptr;
            for (const StreamProperty &p : item.properties) {
                if (p.name.compare(QLatin1String("Name"), Qt::CaseInsensitive) == 0)
                    name = p.value.text;
                else if (p.name.compare(QLatin1String("DataType"), Qt::CaseInsensitive) == 0)
                    type = enumValue<Db::TFieldType>(p.value.text);
                else if (p.name.compare(QLatin1String("ParamType"), Qt::CaseInsensitive) == 0)
                    paramType = enumValue<Db::TParamType>(p.value.text);
                else if (p.name.compare(QLatin1String("Value"), Qt::CaseInsensitive) == 0)
                    stored = &p.value;
            }
            if (name.isEmpty())
                continue;
            TParam *param = m_params.findParam(name);
            if (!param) {
                // The list holds a copy, so the pointer must be looked up again inside it.
                m_params.add(TParam(name));
                param = m_params.findParam(name);
            }
            if (type)
                param->setDataType(*type);
            if (paramType)
                param->setParamType(*paramType);
            if (stored) {
                try {
                    // This also marks the parameter bound, even for a stored null; an item without
                    // a Value leaves the flag alone.
                    param->setValue(variantOf(*stored));
                } catch (const EDatabaseError &) {
                    // A stored value that no longer fits its type is dropped, not fatal.
                    param->clear();
                }
            }
        }
        return true;
    };
    auto write = [this] {
        StreamValue value;
        value.type = ValueType::Collection;
        for (int i = 0; i < m_params.count(); ++i) {
            const TParam &p = m_params.at(i);
            StreamItem item;
            item.properties.push_back({QStringLiteral("DataType"), StreamValue::fromIdent(enumKey(p.dataType()))});
            item.properties.push_back({QStringLiteral("Name"), StreamValue::fromText(p.name())});
            item.properties.push_back({QStringLiteral("ParamType"), StreamValue::fromIdent(enumKey(p.paramType()))});
            // Leaving the value out keeps an unbound parameter unbound when it is read back, so it
            // still follows the master.
            if (p.bound())
                item.properties.push_back({QStringLiteral("Value"), streamValueOf(p.value())});
            value.items.push_back(std::move(item));
        }
        return value;
    };
    filer.defineProperty(QStringLiteral("ParamData"), read, write, m_params.count() > 0);
}

/*
 * Before a print run, records the parameters of the form's data-source queries as text lines, asks
 * the user for values that are bound but null, and later puts the recorded values back.
 * PrepareQueryParameters fills m_snapshot query by query, lets BeforeGetQueryParams act, prompts
 * through askParameter and reopens a query whose parameters differ from its lines.
 * RestoreQueryParameters looks the lines up by query and parameter name and empties the list, so a
 * second call does nothing. Both find their queries through printQueries, so the names must stay
 * the same between the two calls.
 */
#include "loader.h"

#include "componentnames.h"
#include "messagecatalogue.h"

#include "core/stringlist.h"
#include "data/dataerror.h"
#include "data/datasource.h"
#include "data/query.h"
#include "platform/userinteraction.h"

#include <exception>

// Snapshot lines: "Query.Param=value", where the value is the parameter's text, or
// {QRDNULL} (not bound or null), or {QRDBLANK} (bound with an empty text).
namespace {

// Neither marker is empty, so RestoreQueryParameters can take an empty lookup result to mean that
// no line was recorded.
const QString kNull = QStringLiteral("{QRDNULL}");
const QString kBlank = QStringLiteral("{QRDBLANK}");

// The queries whose parameters a print run asks for: those shown by a stored data source.
QList<TDBISAMQuery *> printQueries(const Component *form)
{
    QList<TDBISAMQuery *> queries;
    if (!form)
        return queries;
    // Two sources may show one query; the contains check keeps it from being recorded and asked
    // for twice.
    for (Component *c : form->components())
        if (auto *source = qobject_cast<TDataSource *>(c); source && !source->name().startsWith(QLatin1String("__")))
            if (auto *query = qobject_cast<TDBISAMQuery *>(source->dataSet()); query && !queries.contains(query))
                queries.append(query);
    return queries;
}

QString snapshotKey(const TDBISAMQuery *query, const TParam &param)
{
    return query->name() + QLatin1Char('.') + param.name();
}

QString snapshotValue(const TParam &param)
{
    if (!param.bound() || param.isNull())
        return kNull;
    const QString text = param.asString();
    return text.isEmpty() ? kBlank : text;
}

QString lookupSnapshot(const QStringList &snapshot, const QString &key, bool *found)
{
    // With the '=' in the prefix, Query1.Id does not match the line Query1.Id2=5. Whatever follows
    // the prefix is the value, so Query1.Id=a=b gives a=b.
    const QString prefix = key + QLatin1Char('=');
    for (const QString &line : snapshot)
        if (line.startsWith(prefix, Qt::CaseInsensitive)) {
            *found = true;
            return line.mid(prefix.size());
        }
    *found = false;
    return QString();
}

bool differsFromSnapshot(const TDBISAMQuery *query, const QStringList &snapshot)
{
    for (int i = 0; i < query->paramCount(); ++i) {
        const TParam &param = query->params().at(i);
        bool found = false;
        const QString recorded = lookupSnapshot(snapshot, snapshotKey(query, param), &found);
        const QString current = param.isNull() ? QString() : param.asString();
        if ((recorded == kNull && !param.isNull()) || recorded != current)
            return true;
    }
    return false;
}

} // namespace

bool TCompLoader::askParameter(TDBISAMQuery *query, int index)
{
    TParam &param = query->params()[index];
    const QString prompt = MessageCatalogue::format(
        RuntimeText(*m_runtimeMessages, QStringLiteral("GetQueryParamPrompt"), QStringLiteral("%s")), param.name());
    const QString caption = MessageCatalogue::format(
        RuntimeText(*m_runtimeMessages, QStringLiteral("GetQueryParamCaption"), QStringLiteral("%s")), query->name());
    QString typed;
    for (;;) {
        // No answer means cancel, while an empty text counts as an answer and goes to setAsString.
        // A text that fails to convert is passed to the next inputBox call.
        const std::optional<QString> answer = userInteraction().inputBox(caption, prompt, typed);
        if (!answer)
            return false;
        typed = *answer;
        try {
            param.setAsString(typed);
            return true;
        } catch (const std::exception &) {
            showMessage(QStringLiteral("Invalid value"));
        }
    }
}

bool TCompLoader::PrepareQueryParameters()
{
    // A snapshot left from an earlier run goes back first; otherwise its lines would precede the
    // new ones and win the lookup.
    RestoreQueryParameters();
    for (TDBISAMQuery *query : printQueries(owner())) {
        // Snapshot keys start with the query's name, so two unnamed queries could share keys.
        if (query->name().isEmpty())
            query->trySetName(UniqueComponentName(owner(), QStringLiteral("Query"), false));
        const int first = int(m_snapshot.size());
        for (int i = 0; i < query->paramCount(); ++i)
            m_snapshot.append(snapshotKey(query, query->params().at(i)) + QLatin1Char('=')
                              + snapshotValue(query->params().at(i)));
        const QStringList own = m_snapshot.mid(first);

        bool cancel = false;
        // Runs after the recording, so parameter values set by a handler are undone by the restore
        // as well.
        BeforeGetQueryParams(query, cancel);
        if (cancel) {
            RestoreQueryParameters();
            return false;
        }
        for (int i = 0; i < query->paramCount(); ++i) {
            const TParam &param = query->params().at(i);
            if (param.bound() && param.isNull() && !askParameter(query, i)) {
                RestoreQueryParameters();
                return false;
            }
        }
        // The list own holds this query's lines alone. A recorded text of 5 that is now 7 makes
        // the query reopen. A failed open is reported and the loop goes on, so a true result does
        // not promise open queries.
        if (differsFromSnapshot(query, own)) {
            try {
                query->close();
                query->open();
            } catch (const EDatabaseError &e) {
                userInteraction().showError(e.message());
            } catch (const std::exception &e) {
                userInteraction().showError(QString::fromLocal8Bit(e.what()));
            }
        }
    }
    return true;
}

void TCompLoader::RestoreQueryParameters()
{
    if (m_snapshot.isEmpty())
        return;
    for (TDBISAMQuery *query : printQueries(owner())) {
        for (int i = 0; i < query->paramCount(); ++i) {
            TParam &param = query->params()[i];
            bool found = false;
            const QString value = lookupSnapshot(m_snapshot, snapshotKey(query, param), &found);
            if (value.isEmpty())
                continue;
            try {
                if (value == kNull) {
                    // Null again, bound or not as it was: an unbound parameter must not
                    // come back marked as bound.
                    const bool bound = param.bound();
                    param.clear();
                    param.setBound(bound);
                } else {
                    param.setAsString(value == kBlank ? QString() : value);
                }
            } catch (const std::exception &) {
                // The recorded text was the parameter's own; it converts back.
            }
        }
    }
    m_snapshot.clear();
}

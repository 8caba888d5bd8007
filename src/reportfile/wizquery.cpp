/*
 * Keeps a wizard query's choices and turns them into SQL on request. Conditions arrive through
 * addFilter or the stored "Filters" block, and both paths point each one back at this query, which
 * ConditionSQL relies on to find its delimiters. Changing a choice does not touch the SQL;
 * BuildWizardSQL has to be called afterwards.
 */
#include "wizquery.h"

#include "locationsqlsettings.h"

#include "wizardsql.h"

#include "core/filer.h"

TWizQuery::TWizQuery(Component *owner)
    : TDBISAMQuery(owner), m_orderFields(new TStringList(this)), m_settings(new TQRDatabaseSettings(this, this))
{
    m_settings->setDelimiterType(TQRDatabaseSettings::delSingleQuotes);
}

void TWizQuery::setOrderFields(TStringList *fields)
{
    // Null and the query's own list are ignored, so the list object stays the same for the query's
    // lifetime.
    if (fields && fields != m_orderFields)
        m_orderFields->assign(fields);
}

void TWizQuery::setSqlSettings(TQRDatabaseSettings *settings)
{
    if (settings && settings != m_settings)
        m_settings->assign(settings);
}

void TWizQuery::addFilter(TWizQueryFilter filter)
{
    filter.Query = this;
    m_filters.append(filter);
}

void TWizQuery::defineProperties(Filer &filer)
{
    filer.defineBinaryProperty(
        QStringLiteral("Filters"), [this](const QByteArray &block) { return readFilters(block); },
        [this] { return writeFilters(); }, true);
    TDBISAMQuery::defineProperties(filer);
}

bool TWizQuery::readFilters(const QByteArray &block)
{
    const qsizetype before = m_filters.size();
    const bool ok = WizardFilters::read(block, m_filters);
    // Runs even when the read failed, because conditions read before the fault stay in the list
    // and need their owner too.
    for (qsizetype i = before; i < m_filters.size(); ++i)
        m_filters[i].Query = this;
    return ok;
}

QByteArray TWizQuery::writeFilters() const
{
    return WizardFilters::write(m_filters);
}

void BuildWizardSQL(TWizQuery &query)
{
    TQRDatabaseSettings settings;
    // The settings adapted to the database's location go into a local object, which is used for
    // this build only.
    SqlSettingsForLocation(*query.sqlSettings(), IsServerDatabase(query.sessionName(), query.databaseName()), settings);
    query.sql()->setLines(WizardSql::build(query.tableName(), query.filters(), query.orderFields()->lines(), settings));
}

QString ConditionSQL(TWizQueryFilter &condition, const QString &alias)
{
    if (condition.Query)
        return WizardSql::conditionSql(condition, alias, *condition.Query->sqlSettings());
    TQRDatabaseSettings settings;
    settings.setDelimiterType(TQRDatabaseSettings::delSingleQuotes);
    return WizardSql::conditionSql(condition, alias, settings);
}

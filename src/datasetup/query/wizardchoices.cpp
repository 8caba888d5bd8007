/*
 * Turns a stored query into the rows the wizard edits, and back. WizardChoices::of() reads the
 * query; StoreWizardChoices() writes the rows to it and ends with BuildWizardSQL(), which has to
 * come last because it works from what was stored. WizardComparisons converts between list
 * positions and operator codes, and packConditions() runs in both directions, so the used
 * condition rows are contiguous.
 */
#include "wizardchoices.h"

#include "reportfile/wizquery.h"

namespace {

struct Comparison {
    const char *text;
    quint8 op;
};

// The wizard's list, in its order; the texts are the program's own spelling.
constexpr Comparison kComparisons[] = {
    {"is equal to", TWizQueryFilter::Equal},
    {"is like", TWizQueryFilter::Like},
    {"is not equal to", TWizQueryFilter::NotEqual},
    {"is less than", TWizQueryFilter::Less},
    {"is less than or equal to", TWizQueryFilter::LessOrEqual},
    {"is greater than", TWizQueryFilter::Greater},
    {"greater than or equal to", TWizQueryFilter::GreaterOrEqual},
    {"is blank.", TWizQueryFilter::IsNull},
    {"is not blank.", TWizQueryFilter::IsNotNull},
};

} // namespace

QStringList WizardComparisons::texts()
{
    QStringList list;
    for (const Comparison &c : kComparisons)
        list.append(QString::fromLatin1(c.text));
    return list;
}

// An index outside the list, including the -1 of a row with nothing chosen, gives Equal.
quint8 WizardComparisons::operatorAt(int index)
{
    if (index < 0 || index >= int(std::size(kComparisons)))
        return TWizQueryFilter::Equal;
    return kComparisons[index].op;
}

int WizardComparisons::indexOf(quint8 op)
{
    for (int i = 0; i < int(std::size(kComparisons)); ++i)
        if (kComparisons[i].op == op)
            return i;
    return 0;
}

WizardChoices WizardChoices::of(const TWizQuery &query)
{
    WizardChoices choices;
    choices.name = query.name();
    choices.databaseName = query.databaseName();
    choices.tableName = query.tableName();
    const QStringList order = query.orderFields()->lines();
    for (int n = 0; n < kSortRows && n < order.size(); ++n) {
        QString entry = order.at(n);
        // A leading minus marks a descending field: "-CITY" becomes CITY with descending set, and
        // StoreWizardChoices() puts the minus back.
        choices.sort[n].descending = entry.startsWith(QLatin1Char('-'));
        if (choices.sort[n].descending)
            entry.remove(0, 1);
        choices.sort[n].field = entry;
    }
    const QList<TWizQueryFilter> &filters = query.filters();
    for (int k = 0; k < kConditionRows && k < filters.size(); ++k) {
        const TWizQueryFilter &f = filters.at(k);
        ConditionRow &row = choices.conditions[k];
        row.field = f.FieldName;
        row.comparison = WizardComparisons::indexOf(f.Operator);
        row.value = f.Value;
        row.orJoin = k > 0 && f.OrConnection;
    }
    choices.packConditions();
    return choices;
}

// Works in place with a read index k and a write index next. With the fields A, empty, B the loop
// copies row 2 to row 1 and ends with next at 2; the rows from there on are then reset, which also
// removes the old copy of B.
void WizardChoices::packConditions()
{
    int next = 0;
    for (int k = 0; k < kConditionRows; ++k) {
        if (conditions[k].field.isEmpty())
            continue;
        if (next != k)
            conditions[next] = conditions[k];
        ++next;
    }
    for (int k = next; k < kConditionRows; ++k)
        conditions[k] = ConditionRow();
    // The row that moved to the top may have brought an OR from its old place, and there is
    // nothing above it to join.
    conditions[0].orJoin = false;
    for (int k = 0; k < next; ++k)
        if (conditions[k].comparison < 0)
            conditions[k].comparison = 0;
}

int WizardChoices::usedConditionRows() const
{
    int used = 0;
    // Stops at the first empty field, so the count is right only for packed rows.
    while (used < kConditionRows && !conditions[used].field.isEmpty())
        ++used;
    return used;
}

void StoreWizardChoices(const WizardChoices &choices, const WizardPages &pages,
                        const QHash<QString, quint8> &fieldTypes, TWizQuery &query)
{
    if (!pages.table) {
        if (query.tableName().isEmpty())
            query.setTableName(choices.tableName);
        if (query.databaseName().isEmpty())
            query.setDatabaseName(choices.databaseName);
    } else {
        const Component *owner = query.owner();
        // An unchanged name is skipped, as the owner would find the query itself under it.
        if (choices.name != query.name() && (!owner || !owner->findComponent(choices.name)))
            query.trySetName(choices.name);
        query.setTableName(choices.tableName);
        query.setDatabaseName(choices.databaseName);
    }
    if (pages.sortOrder) {
        QStringList order;
        for (const WizardChoices::SortRow &row : choices.sort)
            if (!row.field.isEmpty())
                order.append(row.descending ? QLatin1Char('-') + row.field : row.field);
        query.orderFields()->setLines(order);
    }
    if (pages.filtering) {
        query.clearFilters();
        // Packing a copy leaves the caller's rows as they are and lets usedConditionRows() count
        // every used row.
        WizardChoices packed = choices;
        packed.packConditions();
        for (int k = 0; k < packed.usedConditionRows(); ++k) {
            const WizardChoices::ConditionRow &row = packed.conditions[k];
            TWizQueryFilter filter;
            filter.FieldName = row.field;
            filter.Operator = WizardComparisons::operatorAt(row.comparison);
            filter.OrConnection = k > 0 && row.orJoin;
            filter.Value = row.value;
            filter.DataType = fieldTypes.value(row.field.toLower(), TWizQueryFilter::ftString);
            filter.CaseSensitive = true;
            query.addFilter(filter);
        }
    }
    BuildWizardSQL(query);
}

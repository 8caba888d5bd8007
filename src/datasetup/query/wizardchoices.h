#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <array>

class TWizQuery;

// What the SQL wizard's pages hold, without the window: the query's name, database and
// table, three sort rows and ten condition rows. Fields are held by their field names;
// the window shows them under their display labels.
struct WizardChoices
{
    static constexpr int kSortRows = 3;
    static constexpr int kConditionRows = 10;

    struct SortRow {
        QString field;   // empty: not used
        bool descending = false;
    };
    struct ConditionRow {
        QString field;          // empty: not used
        int comparison = -1;    // index in the comparison list; -1 none chosen
        QString value;
        bool orJoin = false;    // joins this row to the one above with OR (rows 2 to 10)
    };

    QString name;
    QString databaseName;
    QString tableName;
    std::array<SortRow, kSortRows> sort;
    std::array<ConditionRow, kConditionRows> conditions;

    // The choices a query holds: its first three sort fields and first ten conditions.
    static WizardChoices of(const TWizQuery &query);

    // Keeps the used condition rows packed from the top: an unused row closes its gap,
    // the rows below move up with their comparison, value and joining choice. A used
    // row without a comparison gets "is equal to".
    void packConditions();
    int usedConditionRows() const;
};

// The wizard's comparison list: the texts offered and the operator each one stands for.
namespace WizardComparisons {
QStringList texts();
quint8 operatorAt(int index);
// The list index of an operator; BETWEEN and IN (not offered) show as "is equal to".
int indexOf(quint8 op);
}

// Which pages of the wizard are shown; the stored query keeps what an absent page held.
struct WizardPages
{
    bool table = true;
    bool sortOrder = true;
    bool filtering = true;
    bool viewSql = true;
    bool previewData = true;
};

// Writes the choices into the query and builds its SQL. `fieldTypes` maps a field name
// (lower case) to its type code; a field not in it is taken as a string. With the Table
// page the query takes name (when free on its owner), table and database; without it, an
// empty table or database is filled from the choices. The sort fields and conditions are
// replaced only when their page is shown. Conditions are compared with regard to case.
void StoreWizardChoices(const WizardChoices &choices, const WizardPages &pages,
                        const QHash<QString, quint8> &fieldTypes, TWizQuery &query);

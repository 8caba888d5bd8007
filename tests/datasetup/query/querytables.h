/*
 * Creates and fills two tables at a location the caller names, and later tells from their row
 * counts whether they are still whole. fillQueryTables has to run first on the same location,
 * because queryTablesWhole opens the tables by name. The two share no objects, only the location
 * and the expected counts.
 */
#pragma once

// A small database for the query dialogs: "people.DAT" (Name, Guests, Day) with three
// rows, and "canary.DAT" with one row that no query may ever change.

#include "../../data/testlocation.h"

#include "data/field.h"
#include "data/fielddefs.h"
#include "data/table.h"

#include <QDate>
#include <QTest>

inline void fillQueryTables(const QString &location)
{
    auto table = [&](const QString &name, const QList<TFieldDef> &defs) {
        TDBISAMTable t;
        t.setDatabaseName(location);
        t.setTableName(name);
        TFieldDefs fieldDefs;
        for (const TFieldDef &d : defs)
            fieldDefs.add(d);
        // The empty TIndexDefs declares no key or index, so no column is set up as unique.
        t.createTable(fieldDefs, TIndexDefs());
        return fieldDefs;
    };
    table(QStringLiteral("people.DAT"), {{QStringLiteral("Name"), Db::ftString, 30},
                                         {QStringLiteral("Guests"), Db::ftInteger},
                                         {QStringLiteral("Day"), Db::ftDate}});
    table(QStringLiteral("canary.DAT"), {{QStringLiteral("x"), Db::ftInteger}});

    TDBISAMTable people;
    people.setDatabaseName(location);
    people.setTableName(QStringLiteral("people.DAT"));
    people.open();
    // The apostrophe in O'Neil would end an SQL string literal unless doubled. Smith and Smythe
    // both start with "Sm", so that prefix fits two of the three rows. Adding or removing a row
    // here also means changing the 3 in queryTablesWhole.
    const struct { const char *name; int guests; QDate day; } rows[] = {
        {"O'Neil", 5, QDate(2001, 1, 2)}, {"Smith", 2, QDate(2001, 1, 3)}, {"Smythe", 9, QDate(2001, 2, 1)}};
    for (const auto &r : rows) {
        people.append();
        people.fieldByName(QStringLiteral("Name"))->setValue(QString::fromLatin1(r.name));
        people.fieldByName(QStringLiteral("Guests"))->setValue(r.guests);
        people.fieldByName(QStringLiteral("Day"))->setValue(r.day);
        people.post();
    }
    people.close();
    TDBISAMTable canary;
    canary.setDatabaseName(location);
    canary.setTableName(QStringLiteral("canary.DAT"));
    canary.open();
    canary.append();
    canary.fieldByName(QStringLiteral("x"))->setValue(1);
    canary.post();
    canary.close();
}

// Whether both tables are as fillQueryTables left them.
inline bool queryTablesWhole(const QString &location)
{
    auto count = [&](const QString &name) {
        TDBISAMTable t;
        t.setDatabaseName(location);
        t.setTableName(name);
        t.open();
        return t.recordCount();
    };
    // Compares counts, not values: with one person deleted, 2 == 3 gives false.
    return count(QStringLiteral("canary.DAT")) == 1 && count(QStringLiteral("people.DAT")) == 3;
}

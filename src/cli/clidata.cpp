/*
 * Opens the tables of one database location as named datasets on a form. Names are made unique
 * within that form, and the first database error ends the loop.
 */
#include "clidata.h"

#include "core/form.h"
#include "data/dataerror.h"
#include "data/session.h"
#include "data/table.h"

namespace {
// "bookings.DAT" -> "bookings"; names that are no identifiers get one.
QString dataSetName(const QString &tableName, Form &form)
{
    // Cuts at the first dot, so "my file.DAT" gives "my_file" and "2024.dat" gives "T2024".
    QString base = tableName.section(u'.', 0, 0);
    for (QChar &c : base)
        if (!c.isLetterOrNumber() && c != u'_')
            c = u'_';
    if (base.isEmpty() || base.at(0).isDigit())
        base.prepend(u'T');
    QString name = base;
    // A second "bookings" becomes "bookings1", a third "bookings2".
    for (int n = 1; form.findComponent(name); ++n)
        name = base + QString::number(n);
    return name;
}
}

bool OpenAllTables(const QString &location, Form &form, QList<TDataSet *> &dataSets, QString *error)
{
    try {
        const QStringList tables = TDBISAMSession::defaultSession()->tableNames(location);
        for (const QString &table : tables) {
            auto *t = new TDBISAMTable(&form);
            t->setName(dataSetName(table, form));
            t->setDatabaseName(location);
            t->setTableName(table);
            t->open();
            // Added only once open: after a failure the list holds just the tables that opened,
            // still owned by the form.
            dataSets << t;
        }
    } catch (const EDatabaseError &e) {
        if (error)
            *error = e.message();
        return false;
    }
    return true;
}

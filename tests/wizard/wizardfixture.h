#pragma once

// The wizard's tests work on the program's designer over a small demo database (its
// "Tavora" in the program's session), and helpers that open a table or a query of it as
// the wizard does. DemoData is the same demo database in a folder of its own, for what
// names a folder rather than the program's database.

#include "../designer/engine/designerfixture.h"

#include "wizard/reportwizardchoices.h"

#include "reportfile/datasetcreation.h"
#include "reportfile/qrdwquery.h"

#include "data/database.h"
#include "data/demodatabase.h"
#include "data/query.h"
#include "data/session.h"
#include "data/table.h"
#include "engine/page/pagemodel.h"

#include <QTemporaryDir>

#include <memory>

// The demo database in a folder, made once per test program.
struct DemoData
{
    QTemporaryDir dir;
    QString folder;

    DemoData()
    {
        registerProgramClasses();
        folder = dir.filePath(QStringLiteral("data"));
        DemoDatabaseOptions small;
        small.bookings = 60;
        small.archived = 5;
        small.recurring = 2;
        DemoDatabase::create(folder, small);
    }
};

// Twenty fields: the bookings with the people who booked them.
inline const char *kTwentyFieldsSql =
    "SELECT B.BookingID, B.Room, B.BookDate, B.StartTime, B.EndTime, B.PersonID, B.ClientID, B.TopicID, "
    "B.RecurID, B.Persons, B.Price, B.Confirmed, B.Created, P.LastName, P.FirstName, P.Department, P.Phone, "
    "P.Email, P.Photo, P.Active FROM 'bookings.DAT' B JOIN 'People.DAT' P ON P.PersonID = B.PersonID "
    "ORDER BY B.BookingID";

struct WizardForm : DesignerForm
{
    // The program over the same demo database as DemoData's folder.
    WizardForm() : DesignerForm(ProgramFolderContents().withDemo(60, 5, 2)) {}

    // An opened table of the demo database, owned by the report form.
    TDataSet *table(const QString &tableName = QStringLiteral("bookings.DAT"))
    {
        return CreateTableDataset(*designer, QString(), QStringLiteral("Tavora"), true, tableName);
    }
    TDataSet *query(const QString &sql)
    {
        TQRDWQuery *q = CreateQueryDataset(*designer, QString(), QStringLiteral("Tavora"));
        q->setSqlText(sql);
        q->open();
        return q;
    }
    // The bands and elements of the report as lines "Band name type left,top width x height"
    // with the elements indented below their band.
    QString designDump() const
    {
        QStringList lines;
        for (TQRCustomBand *band : report->bands()) {
            lines << QStringLiteral("%1 %2 %3").arg(band->name()).arg(int(band->bandType())).arg(geometry(band));
            for (TQRModelObject *e : band->children()) {
                QString what = e->className();
                if (auto *l = qobject_cast<TQRCustomLabel *>(e))
                    what += QStringLiteral(" \"%1\" %2pt").arg(l->caption()).arg(l->font()->size());
                if (auto *d = qobject_cast<TQRDBText *>(e))
                    what += QStringLiteral(" [%1]").arg(d->dataField());
                if (auto *s = qobject_cast<TQRShape *>(e))
                    what += QStringLiteral(" shape %1").arg(int(s->shape()));
                lines << QStringLiteral("  %1 %2").arg(what, geometry(e));
            }
        }
        return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
    }
};

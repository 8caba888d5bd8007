#pragma once

// The wizard's tests work on the program's designer over a small demo database (its
// "Tavora" in the program's session), and helpers that open a table or a query of it as
// the wizard does. DemoData is the same demo database in a folder of its own, for what
// names a folder rather than the program's database.

#include "../designer/engine/designerfixture.h"

#include "wizard/reportwizardchoices.h"
#include "wizard/wizardpages.h"
#include "wizard/reportwizardform.h"

#include "reportfile/datasetcreation.h"
#include "reportfile/qrdwquery.h"

#include "data/database.h"
#include "data/demodatabase.h"
#include "data/query.h"
#include "data/session.h"
#include "data/table.h"
#include "engine/page/pagemodel.h"

#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QTemporaryDir>

#include <functional>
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

// Works the next modal dialog of class T once it shows; one still open five seconds
// later is cancelled, so that a failure cannot hang the test.
template <typename T>
void whenDialogShows(std::function<void(T *)> drive)
{
    QTimer::singleShot(0, [drive] {
        auto *dialog = qobject_cast<T *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        QPointer<QDialog> open = dialog;
        QTimer::singleShot(5000, [open] {
            if (open && open->isVisible())
                open->reject();
        });
        drive(dialog);
    });
}

inline void whenWizardShows(std::function<void(TVARazeraExpertForm *)> drive)
{
    whenDialogShows<TVARazeraExpertForm>(std::move(drive));
}

// The wizard window over the program's designer, driven by the names of its controls.
struct Wizard
{
    WizardForm f;
    std::unique_ptr<TVARazeraExpertForm> form;
    explicit Wizard(const TVARazeraExpertForm::Options &options = {})
    {
        f.designer->setDefaultDatabaseName(QStringLiteral("Tavora"));
        f.questions.setAcknowledgeNotices(true);
        form = std::make_unique<TVARazeraExpertForm>(*f.designer, options);
        form->show();
    }
    template <typename T>
    T *find(const char *name) const
    {
        T *w = form->findChild<T *>(QLatin1String(name));
        if (!w)
            qWarning("no widget %s", name);
        return w;
    }
    void click(const char *name) { QTest::mouseClick(find<QPushButton>(name), Qt::LeftButton); }
    void choose(const char *radio) { find<QRadioButton>(radio)->setChecked(true); }
    void table(const QString &name) { find<QComboBox>("TableNameComboBox")->setEditText(name); }
    QStringList items(const char *list) const
    {
        QStringList texts;
        auto *l = find<QListWidget>(list);
        for (int i = 0; i < l->count(); ++i)
            texts << l->item(i)->text();
        return texts;
    }
    // Report type and dataset: a list report over `tableName` with every field used.
    void toDatafields(const char *kind, const QString &tableName)
    {
        choose(kind);
        click("NextButton");
        table(tableName);
        click("NextButton");
        if (form->currentPage() == TableIndexPage)
            click("NextButton");
        click("AddAllFieldsButton");
    }
    void toFinish()
    {
        for (int guard = 0; guard < 8 && form->currentPage() != FinishPage; ++guard)
            click("NextButton");
    }
};

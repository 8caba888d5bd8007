#pragma once

// The data setup dialogs' tests: the program's designer over a small demo database, and
// helpers that read what the dialogs show.

#include "designer/engine/qrepdesigner.h"
#include "reportfile/programclasses.h"

#include "core/form.h"
#include "core/stringlist.h"
#include "data/database.h"
#include "data/datasource.h"
#include "data/demodatabase.h"
#include "data/registerdata.h"
#include "data/session.h"
#include "data/table.h"
#include "elements/designquickreport.h"
#include "elements/registerelements.h"
#include "engine/registerengine.h"
#include "reportfile/messagecatalogue.h"
#include "reportfile/registerreportfile.h"

#include "dialogdriver.h"
#include "programfixture.h"

#include <QComboBox>
#include <QListWidget>
#include <QTemporaryDir>

#include <memory>

// A demo database of a few records.
inline DemoDatabaseOptions smallDemo()
{
    DemoDatabaseOptions small;
    small.bookings = 30;
    small.archived = 4;
    small.recurring = 2;
    return small;
}

// The texts a combo box or list offers, in order.
inline QStringList items(const QComboBox *combo)
{
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        texts << combo->itemText(i);
    return texts;
}

inline QStringList lines(const QListWidget *list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

// A control of the dialog itself, not of a dialog it owns (the open-table dialog has a
// ListBox1 too).
template <typename T>
T *own(QWidget *dialog, const char *name)
{
    for (T *child : dialog->findChildren<T *>(name))
        if (child->window() == dialog)
            return child;
    return nullptr;
}

// The demo database, made once per test program.
class DemoFolder
{
public:
    static QString path()
    {
        static DemoFolder folder;
        return folder.m_dir.filePath(QStringLiteral("data"));
    }

private:
    DemoFolder() { DemoDatabase::create(m_dir.filePath(QStringLiteral("data")), smallDemo()); }
    QTemporaryDir m_dir;
};

// The data setup dialogs on the designer of the program as it is assembled: the
// program's database "Tavora" in the program's session, over a small demo database.
struct DatasetupFixture {
    ProgramFixture program{ProgramFolderContents().withBookings(30)};
    Form &form;
    TQRepDesigner *designer;
    TDesignQuickReport *report;
    TDBISAMDatabase *database;

    DatasetupFixture()
        : form(*program.document()->form()), designer(program.designer()), report(program.document()->report()),
          database(program.dataModule().DBISAMDatabase1)
    {
    }

    // A table of the demo database with its data source, opened.
    TDataSource *addTable(const QString &name, const QString &tableName, bool open = true)
    {
        auto *table = new TDBISAMTable(&form);
        table->setName(name);
        table->setSessionName(ProgramIdentity::sessionName());
        table->setDatabaseName(ProgramIdentity::databaseName());
        table->setTableName(tableName);
        if (open)
            table->open();
        auto *source = new TDataSource(&form);
        source->setDataSet(table);
        return source;
    }
};

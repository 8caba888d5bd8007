#pragma once

// A report form with a designer over a small demo database registered as "Tavora" in
// the designer's session, for the data setup dialogs.

#include "designer/engine/qrepdesigner.h"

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

#include <QTemporaryDir>

#include <memory>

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
    DemoFolder()
    {
        DemoDatabaseOptions small;
        small.bookings = 30;
        small.archived = 4;
        small.recurring = 2;
        DemoDatabase::create(m_dir.filePath(QStringLiteral("data")), small);
    }
    QTemporaryDir m_dir;
};

inline void registerAllClasses()
{
    registerDataClasses();
    registerEngineClasses();
    registerElementClasses();
    registerReportFileClasses();
}

struct DatasetupFixture {
    Form form;
    TQRepDesigner *designer;
    TDesignQuickReport *report;
    std::unique_ptr<TDBISAMDatabase> database;

    // "Tavora" lives in the default session, as the program's own database does.
    DatasetupFixture()
    {
        database = std::make_unique<TDBISAMDatabase>();
        database->setDatabaseName(QStringLiteral("Tavora"));
        database->setDirectory(DemoFolder::path());
        designer = new TQRepDesigner(&form);
        MessageCatalogue::fillDefault(*designer->runtimeMessages());
        report = new TDesignQuickReport(&form);
        report->setName(QStringLiteral("Report"));
        designer->setReport(report);
    }

    // A table of the demo database with its data source, opened.
    TDataSource *addTable(const QString &name, const QString &tableName, bool open = true)
    {
        auto *table = new TDBISAMTable(&form);
        table->setName(name);
        table->setDatabaseName(QStringLiteral("Tavora"));
        table->setTableName(tableName);
        if (open)
            table->open();
        auto *source = new TDataSource(&form);
        source->setDataSet(table);
        return source;
    }
};

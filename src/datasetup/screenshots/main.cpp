// Renders the data setup windows over a demo database to PNG files, for the user guide
// and for a look at each window: quillon-datasetup-screenshots OUTPUT_FOLDER.
#include "app/datamodule.h"
#include "app/programidentity.h"
#include "app/quillonprogram.h"
#include "datasetup/datasetlines.h"
#include "datasetup/dbopenform.h"
#include "datasetup/dbsetupform.h"
#include "datasetup/fieldeditforms.h"
#include "datasetup/fieldpropertyform.h"
#include "datasetup/linkfieldsform.h"
#include "datasetup/lookupfieldform.h"
#include "datasetup/tabledialog.h"

#include "designer/engine/qrepdesigner.h"
#include "designer/mainwindow/designerreport.h"
#include "designer/mainwindow/reportdesignerdialog.h"
#include "designer/mainwindow/reportdesignerform.h"

#include "core/form.h"
#include "data/database.h"
#include "data/datasource.h"
#include "data/demodatabase.h"
#include "data/field.h"
#include "data/table.h"
#include "elements/designquickreport.h"

#include "widgets/screenshotfolder.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

namespace {

// Shared by the helpers and the timer callback below; main fills it from the arguments before the
// first save.
ScreenshotFolder g_folder;

void save(QWidget *window, const QString &name)
{
    g_folder.save(window, name);
}

// Grabs the next modal window once it shows, then closes it.
void saveNextModal(const QString &name)
{
    // The call must come before the modal window opens, because opening it blocks the caller. The
    // timer then fires inside the modal window's own event loop, and closing the window there lets
    // the caller go on. If no modal window is up after 200 ms, nothing is saved.
    QTimer::singleShot(200, [name] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            save(modal, name);
            modal->close();
        }
    });
}

// Adds an open table with its data source to the form, which owns both. The database, session and
// table name are set first because updateFieldDefs reads the table's structure through them; the
// field objects are then made from those definitions before the table opens.
TDataSource *addTable(Form &form, const QString &name, const QString &tableName)
{
    auto *table = new TDBISAMTable(&form);
    table->setName(name);
    table->setDatabaseName(ProgramIdentity::databaseName());
    table->setSessionName(ProgramIdentity::sessionName());
    table->setTableName(tableName);
    table->updateFieldDefs();
    table->createFieldsFromDefs(&form);
    table->open();
    auto *source = new TDataSource(&form);
    source->setDataSet(table);
    return source;
}

} // namespace

// Returns 2 when the arguments give no valid output folder, 1 when the ini file cannot be written
// and 0 at the end. The windows are locals declared after the program, module and designer dialog,
// so they are destroyed before the objects they refer to.
int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    g_folder = ScreenshotFolder::fromArguments(app.arguments());
    if (!g_folder.isValid())
        return 2;

    // The program as it is installed: a folder whose "Orvex.Ini" names the demo data.
    QTemporaryDir folder;
    // The demo data lies inside the temporary folder, so it goes away with that folder when main
    // returns.
    const QString data = folder.filePath(QStringLiteral("Data"));
    DemoDatabase::create(data);
    QFile orvex(folder.filePath(QStringLiteral("Orvex.Ini")));
    if (!orvex.open(QIODevice::WriteOnly))
        return 1;
    // For a temporary folder /tmp/x the last line written reads DataPath=/tmp/x/Data. The file is
    // closed before the program object is made, so that the whole text is on disk by then.
    orvex.write(QStringLiteral("[Options]\nDefaultDataLocation=0\nDataPath=%1\n").arg(data).toLocal8Bit());
    orvex.close();
    QuillonProgramOptions options;
    options.programFolder = folder.path();
    options.recoveryFolder = folder.filePath(QStringLiteral("recovery"));
    QuillonProgram program(options);
    TDataModule1 module;
    module.ConnectToDB();
    TReportDesignerDialog designerDialog(&module);
    program.configure(designerDialog, module);
    designerDialog.setRecoveryFolder(options.recoveryFolder);
    designerDialog.CreateDesignerForm();
    // The form, designer and report are fetched from the loader only after CreateDesignerForm has
    // run.
    Form &form = *designerDialog.Loader()->form();
    TQRepDesigner *designer = designerDialog.Loader()->designer();
    TDesignQuickReport *report = designerDialog.Loader()->report();
    designer->setAllowNewCalcFields(true);   // the administrator's grant, for the calculated field window
    TDataSource *bookings = addTable(form, QStringLiteral("Bookings"), QStringLiteral("bookings.DAT"));
    TDataSource *people = addTable(form, QStringLiteral("People"), QStringLiteral("People.DAT"));
    report->setDataSet(bookings->dataSet());
    // Serves as the list of data sources for the table, field list and lookup windows, in place of
    // one collected from the report.
    const QList<TDataSource *> listed{bookings, people};

    TDBSetupForm datasets(*designer);
    save(&datasets, QStringLiteral("datasets"));

    TDBOpenForm chooser;
    chooser.PrepareForDesigner(*designer);
    save(&chooser, QStringLiteral("opentable"));

    TDBSetupForm2 tableDialog(*designer, bookings, listed, DatasetListLine(*designer, bookings->dataSet()));
    save(&tableDialog, QStringLiteral("tabledialog"));

    // Sample input in the order the table dialog uses: caption, detail fields, master fields, then
    // the link already set, here PersonID.
    TDBSetupFieldlistForm link(QStringLiteral("Bookings -> People"), {QStringLiteral("PersonID"), QStringLiteral("BookDate")},
                               {QStringLiteral("PersonID"), QStringLiteral("LastName"), QStringLiteral("FirstName")},
                               QStringLiteral("PersonID"));
    save(&link, QStringLiteral("linkdialog"));

    TFieldPropertyForm fields(*designer, bookings->dataSet(), listed, true);
    save(&fields, QStringLiteral("fieldlist"));

    TFieldEditForm fieldEdit(bookings->dataSet()->findField(QStringLiteral("Price")));
    save(&fieldEdit, QStringLiteral("fieldedit"));

    TCalcFieldEditForm calc(nullptr);
    save(&calc, QStringLiteral("calcfield"));

    TLookupFieldEditForm lookup(bookings->dataSet(), nullptr, listed);
    save(&lookup, QStringLiteral("lookupfield"));

    // Armed before the click below, since the preview is caught while it is open.
    saveNextModal(QStringLiteral("datapreview"));
    // findChildren also descends into dialogs parented to the Datasets window, so the window()
    // test keeps to the button that sits in that window itself.
    for (QPushButton *button : datasets.findChildren<QPushButton *>(QStringLiteral("PreviewButton")))
        if (button->window() == &datasets)
            button->click();
    return 0;
}

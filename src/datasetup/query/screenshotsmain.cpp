// Renders the query windows, over a demo database, to PNG files for the user guide:
// quillon-querydialogs-screenshots OUTPUT_FOLDER.
#include "dbsetupform3.h"
#include "dbsetupform4.h"
#include "installquerydialogs.h"
#include "querypreviewview.h"
#include "wizqueryeditform.h"

#include "designer/engine/qrepdesigner.h"
#include "reportfile/messagecatalogue.h"
#include "reportfile/qrdwquery.h"
#include "reportfile/programclasses.h"
#include "reportfile/wizquery.h"

#include "core/form.h"
#include "data/demodatabase.h"
#include "elements/designquickreport.h"
#include "platform/scripteduserinteraction.h"

#include "widgets/screenshotfolder.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>

#include <cstdio>

namespace {

ScreenshotFolder g_folder;

void save(QWidget *window, const QString &name)
{
    g_folder.save(window, name);
}

// Picks a list entry as a user would. Setting the index in code does not emit activated, yet the
// wizard notes changes and refreshes its condition rows on that signal, so it is sent by hand. The
// text must be in the list, or findText gives -1 and nothing is chosen.
void choose(QWidget *window, const QString &box, const QString &text)
{
    auto *combo = window->findChild<QComboBox *>(box);
    const int index = combo->findText(text);
    combo->setCurrentIndex(index);
    emit combo->activated(index);
}

// setText emits textChanged but not textEdited, the signal the wizard listens to for a typed
// value, so it is emitted here as well.
void typeInto(QWidget *window, const QString &edit, const QString &text)
{
    auto *line = window->findChild<QLineEdit *>(edit);
    line->setText(text);
    emit line->textEdited(text);
}

// Keeps the event loop turning so that the run's result can be delivered to the view. After 30
// seconds it gives up and the picture shows whatever is there; the last call handles events still
// queued, such as repaints.
void waitFor(const QueryPreviewView *view)
{
    QElapsedTimer timer;
    timer.start();
    while (view->isRunning() && timer.elapsed() < 30000)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    QApplication::processEvents();
}

} // namespace

// Builds a demo database and a report in memory, then brings the windows into one state after
// another and saves each. No window runs an exec loop of its own; the widgets are driven directly.
// Exits with 2 when the arguments give no valid folder, else with 0.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    g_folder = ScreenshotFolder::fromArguments(app.arguments());
    if (!g_folder.isValid())
        return 2;
    registerProgramClasses();
    installQueryDialogs();
    // Notices are acknowledged by script, so that a message does not hold up an unattended run.
    ScriptedUserInteraction answers;
    answers.setAcknowledgeNotices(true);
    UserInteractionScope scope(answers);

    // Declared before the form, so the folder is removed only after the form has been destroyed.
    QTemporaryDir data;
    DemoDatabaseOptions small;
    small.bookings = 400;
    DemoDatabase::create(data.path(), small);

    Form form;
    auto *report = new TDesignQuickReport(&form);
    report->setName(QStringLiteral("QuickReport"));
    auto *designer = new TQRepDesigner(&form);
    designer->setName(QStringLiteral("QRepDesigner1"));
    MessageCatalogue::fillDefault(*designer->runtimeMessages());
    designer->setReport(report);

    auto *wizard = new TWizQuery(&form);
    wizard->setName(QStringLiteral("Bookings"));
    wizard->setDatabaseName(data.path());
    wizard->setTableName(QStringLiteral("bookings.DAT"));
    {
        // All five pages are on, so the tab indexes used below are fixed: 0 Table, 1 Sort order, 2
        // Filtering, 3 View SQL, 4 Preview data.
        TWizQueryEditForm window(*designer, *wizard, WizardPages(), true);
        auto *pages = window.findChild<QTabWidget *>(QStringLiteral("PageControl1"));
        window.resize(640, 460);
        save(&window, QStringLiteral("query-wizard-table"));
        pages->setCurrentIndex(1);
        choose(&window, QStringLiteral("SortFieldComboBox1"), QStringLiteral("BookDate"));
        window.findChild<QRadioButton *>(QStringLiteral("DescendingRadioButton1"))->setChecked(true);
        choose(&window, QStringLiteral("SortFieldComboBox2"), QStringLiteral("Room"));
        save(&window, QStringLiteral("query-wizard-sort"));
        pages->setCurrentIndex(2);
        choose(&window, QStringLiteral("FieldComboBox1"), QStringLiteral("Room"));
        choose(&window, QStringLiteral("CompComboBox1"), QStringLiteral("is like"));
        typeInto(&window, QStringLiteral("ValueEdit1"), QStringLiteral("A"));
        choose(&window, QStringLiteral("FieldComboBox2"), QStringLiteral("Persons"));
        choose(&window, QStringLiteral("CompComboBox2"), QStringLiteral("is greater than"));
        typeInto(&window, QStringLiteral("ValueEdit2"), QStringLiteral("4"));
        choose(&window, QStringLiteral("FieldComboBox3"), QStringLiteral("Notes"));
        // The joining boxes are numbered one below their row, so BoolOpComboBox2 joins the third
        // condition to the second.
        choose(&window, QStringLiteral("BoolOpComboBox2"), QStringLiteral("OR"));
        choose(&window, QStringLiteral("CompComboBox3"), QStringLiteral("is blank."));
        save(&window, QStringLiteral("query-wizard-filter"));
        pages->setCurrentIndex(3);
        save(&window, QStringLiteral("query-wizard-sql"));
        // Changing to this page starts the query, so the wait comes before the picture.
        pages->setCurrentIndex(4);
        waitFor(window.findChild<QueryPreviewView *>());
        save(&window, QStringLiteral("query-wizard-preview"));
    }

    auto *typed = new TQRDWQuery(&form);
    typed->setName(QStringLiteral("Recent"));
    typed->setDatabaseName(data.path());
    // The text holds something of each kind SqlHighlighter colours: keywords, quoted text, a
    // comment, the marker :least and a %% placeholder.
    typed->originalSql()->setLines({QStringLiteral("SELECT Q1.Room, Q1.BookDate, Q1.Persons"),
                                    QStringLiteral("FROM 'bookings.DAT' Q1"),
                                    QStringLiteral("WHERE Q1.Persons >= :least -- at least this many"),
                                    QStringLiteral("  AND Q1.Room LIKE '%%'A'%%%'"),
                                    QStringLiteral("ORDER BY Q1.BookDate DESC")});
    typed->sql()->assign(typed->originalSql());
    typed->adoptTypedText(report);
    typed->paramByName(QStringLiteral("least")).setDataType(Db::ftInteger);
    typed->paramByName(QStringLiteral("least")).setValue(4);
    {
        TDBSetupForm3 window(*designer, *typed, QStringLiteral("Query"));
        window.resize(600, 440);
        save(&window, QStringLiteral("query-dialog"));
        // The parameters window works on this copy; takeMarkers finds :least in the SQL and takes
        // over its integer type and the value 4 from the query.
        ParameterEdit parameters;
        parameters.takeMarkers(typed->sqlText(), typed->params());
        TDBSetupForm4 parametersWindow(parameters, designer->catalogue());
        save(&parametersWindow, QStringLiteral("query-parameters"));
    }
    {
        QueryPreviewView view;
        view.resize(600, 320);
        view.run(QueryPreviewRun::requestFor(*typed, QueryPreviewView::kRowLimit));
        waitFor(&view);
        save(&view, QStringLiteral("query-test"));
    }
    return 0;
}

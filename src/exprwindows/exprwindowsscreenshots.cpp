// Renders the expression builder's panels and the script editor over a small report to
// PNG files, so that they can be looked at: quillon-exprwindows-screenshots <folder>
#include "expressionbuilder.h"
#include "scripteditform.h"
#include "scriptcodeedit.h"

#include "core/form.h"
#include "core/stringlist.h"
#include "data/dataset.h"
#include "data/datasource.h"
#include "data/demodatabase.h"
#include "elements/designquickreport.h"
#include "elements/elementsdemo.h"
#include "engine/environment.h"
#include "expressions/designerfunctions.h"
#include "reportfile/loader.h"
#include "reportfile/programclasses.h"

#include "widgets/screenshotfolder.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

// Clicks the child button with this object name, so that the builder changes panels through its
// own slots; a name that finds no button is passed over.
void press(QWidget *window, const char *name)
{
    if (auto *b = window->findChild<QPushButton *>(QLatin1String(name)))
        b->click();
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const ScreenshotFolder folder = ScreenshotFolder::fromArguments(app.arguments());
    if (!folder.isValid())
        return 2;
    registerProgramClasses();

    // Declared before the form: locals are destroyed in reverse order, so the folder with the demo
    // data outlives the form and the report that use it.
    QTemporaryDir data;
    DemoDatabaseOptions small;
    small.bookings = 10;
    small.archived = 0;
    small.recurring = 0;
    DemoDatabase::create(data.path(), small);
    Form form;
    auto *loader = new TQRDLoader(&form);
    loader->setName(QStringLiteral("QRDLoader"));
    loader->setProperty("ScriptEditByUser", true);
    loader->setReport(BuildElementsDemo(&form, data.path()));
    // The header must name the component given to the script editor further down, or its first
    // page would not show these lines. They mix a comment, calls, quoted texts and keywords, so
    // that the highlighter has each of them to colour.
    loader->script()->setLines({QStringLiteral("[QuickReport.BeforePrint]"), QStringLiteral("// start the count"),
                                QStringLiteral("SETVAR('Rooms', 0);"), QStringLiteral("IF (PAGENUMBER > 1)"),
                                QStringLiteral("  SETCOLOR('Title', SILVER)"), QStringLiteral("ELSE"),
                                QStringLiteral("  RETURN(YESNOBOX('Print the report?'))"), QStringLiteral("ENDIF"),
                                QStringLiteral("LOOP"), QStringLiteral("  BREAK"), QStringLiteral("ENDLOOP")});

    QRGlobalEnvironment().setExpression(QStringLiteral("VATRATE"), QStringLiteral("0.19"));
    // The inner quotes belong to the expression and make it a text, whereas VATRATE above is a
    // number.
    QRGlobalEnvironment().setExpression(QStringLiteral("HALLNAME"), QStringLiteral("'Main hall'"));
    TQRDExpressionBuilder builder(nullptr, loader);
    builder.setExpression(QStringLiteral("IF(bookings.Room = 'A1', 'Main hall', UPPER(bookings.Room))"));
    folder.save(&builder, QStringLiteral("expression-builder"));
    press(&builder, "DatabaseFieldButton");
    folder.save(&builder, QStringLiteral("expression-builder-field"));
    press(&builder, "FieldCancelButton");
    press(&builder, "FunctionButton");
    // Unlike press, this needs a child of that name to exist.
    builder.findChild<QLineEdit *>(QStringLiteral("FunctionFilterEdit"))->setText(QStringLiteral("date"));
    folder.save(&builder, QStringLiteral("expression-builder-function"));
    // A row is selected before ContinueButton is pressed, so that the arguments panel has a
    // function to ask about.
    builder.findChild<QListWidget *>(QStringLiteral("FunctionList"))->setCurrentRow(0);
    press(&builder, "ContinueButton");
    folder.save(&builder, QStringLiteral("expression-builder-arguments"));
    press(&builder, "ParameterCancelButton");
    press(&builder, "VariableButton");
    folder.save(&builder, QStringLiteral("expression-builder-variable"));
    builder.hide();

    TScriptEditForm script(nullptr, *loader, QStringLiteral("QuickReport"), true);
    folder.save(&script, QStringLiteral("script-editor"));
    // A line beginning with "[" is what the form's accept refuses, so this picture shows the state
    // a user meets then.
    script.page(0)->appendPlainText(QStringLiteral("[Detail.BeforePrint]"));
    // Marked after the append, since a mark lasts only until the text changes. Blocks count from
    // 0: if the page held ten lines, the new one is the eleventh block, index 10.
    script.page(0)->markLine(script.page(0)->blockCount() - 1);
    folder.save(&script, QStringLiteral("script-editor-fault"));
    return 0;
}

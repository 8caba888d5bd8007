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
#include "data/registerdata.h"
#include "elements/designquickreport.h"
#include "elements/elementsdemo.h"
#include "elements/registerelements.h"
#include "engine/environment.h"
#include "engine/registerengine.h"
#include "expressions/designerfunctions.h"
#include "reportfile/loader.h"
#include "reportfile/registerreportfile.h"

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

void save(QWidget *window, const QDir &folder, const QString &name)
{
    window->show();
    QApplication::processEvents();
    const QString file = folder.filePath(name + QStringLiteral(".png"));
    window->grab().save(file);
    QTextStream(stdout) << file << '\n';
}

void press(QWidget *window, const char *name)
{
    if (auto *b = window->findChild<QPushButton *>(QLatin1String(name)))
        b->click();
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QDir folder(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("."));
    QDir().mkpath(folder.absolutePath());
    registerDataClasses();
    registerEngineClasses();
    registerElementClasses();
    registerReportFileClasses();
    registerDesignerFunctions();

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
    loader->script()->setLines({QStringLiteral("[QuickReport.BeforePrint]"), QStringLiteral("// start the count"),
                                QStringLiteral("SETVAR('Rooms', 0);"), QStringLiteral("IF (PAGENUMBER > 1)"),
                                QStringLiteral("  SETCOLOR('Title', SILVER)"), QStringLiteral("ELSE"),
                                QStringLiteral("  RETURN(YESNOBOX('Print the report?'))"), QStringLiteral("ENDIF"),
                                QStringLiteral("LOOP"), QStringLiteral("  BREAK"), QStringLiteral("ENDLOOP")});

    QRGlobalEnvironment().setExpression(QStringLiteral("VATRATE"), QStringLiteral("0.19"));
    QRGlobalEnvironment().setExpression(QStringLiteral("HALLNAME"), QStringLiteral("'Main hall'"));
    TQRDExpressionBuilder builder(nullptr, loader);
    builder.setExpression(QStringLiteral("IF(bookings.Room = 'A1', 'Main hall', UPPER(bookings.Room))"));
    save(&builder, folder, QStringLiteral("expression-builder"));
    press(&builder, "DatabaseFieldButton");
    save(&builder, folder, QStringLiteral("expression-builder-field"));
    press(&builder, "FieldCancelButton");
    press(&builder, "FunctionButton");
    builder.findChild<QLineEdit *>(QStringLiteral("FunctionFilterEdit"))->setText(QStringLiteral("date"));
    save(&builder, folder, QStringLiteral("expression-builder-function"));
    builder.findChild<QListWidget *>(QStringLiteral("FunctionList"))->setCurrentRow(0);
    press(&builder, "ContinueButton");
    save(&builder, folder, QStringLiteral("expression-builder-arguments"));
    press(&builder, "ParameterCancelButton");
    press(&builder, "VariableButton");
    save(&builder, folder, QStringLiteral("expression-builder-variable"));
    builder.hide();

    TScriptEditForm script(nullptr, *loader, QStringLiteral("QuickReport"), true);
    save(&script, folder, QStringLiteral("script-editor"));
    script.page(0)->appendPlainText(QStringLiteral("[Detail.BeforePrint]"));
    script.page(0)->markLine(script.page(0)->blockCount() - 1);
    save(&script, folder, QStringLiteral("script-editor-fault"));
    return 0;
}

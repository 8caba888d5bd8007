#include "../cliarguments.h"
#include "../clicommand.h"
#include "../clireportsession.h"

#include "reportfile/componentnames.h"
#include "reportfile/loader.h"
#include "reportfile/reportdefinition.h"

#include "data/datasource.h"
#include "elements/elementsdemo.h"

#include <QDir>

namespace {
const QString kRepeat = QStringLiteral("repeat");

void declare(QCommandLineParser &parser)
{
    parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("The report file to write."));
    parser.addOption({kRepeat, QStringLiteral("Saves N times over, keeping a backup (for crash tests)."),
                      QStringLiteral("N"), QStringLiteral("1")});
}

int run(const CliArguments &args)
{
    QString path;
    if (const int code = args.onePositional(QStringLiteral("the report file"), path))
        return code;
    bool numeric = false;
    const int repeat = args.value(kRepeat).toInt(&numeric);
    if (!numeric || repeat < 1)
        return args.usageError(QStringLiteral("--repeat needs a number from 1 up"));

    CliReportSession session{QString()};
    Form &form = session.form;
    TQRDLoader *loader = session.loader;
    // The table names the program's database, so the file works wherever it is.
    TDesignQuickReport *report = BuildElementsDemo(&form, CliReportSession::kProgramDatabase);
    loader->setReport(report);
    // The demo leaves its bands and elements unnamed; the designer names everything it
    // makes, and references between bands (a child's parent) need names to be stored.
    for (Component *c : form.components())
        if (c->name().isEmpty())
            c->setName(UniqueComponentName(&form, c->className().mid(1), false));
    auto *source = new TDataSource(&form);
    source->setName(QStringLiteral("DataSource1"));
    source->setDataSet(report->dataSet());

    const QString title = report->reportTitle();
    for (int i = 0; i < repeat; ++i) {
        // Two versions by turns, so that a reader can tell which one a file holds.
        report->setReportTitle(i % 2 ? title + QStringLiteral(" (again)") : title);
        if (!SaveReportDefinitionFile(path, loader, ReportBackupRule{repeat > 1, QStringLiteral(".BAK")}))
            return cliFail(session.takeMessages().value(0, QStringLiteral("cannot save %1").arg(path)));
    }
    cliPrint(QStringLiteral("demo report written to %1").arg(QDir::toNativeSeparators(path)));
    return 0;
}

const CliCommandRegistration registration(
    {QStringLiteral("save-demo"), QStringLiteral("save-demo FILE [--repeat N]"),
     QStringLiteral("Saves the design elements demo as a report file over the database \"Tavora\" (render it "
                    "with --data FOLDER); --repeat saves it N times over, keeping a backup (for crash tests)."),
     &declare, &run});
} // namespace

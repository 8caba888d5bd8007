#include "../clicommand.h"
#include "reportcommandsupport.h"

#include "reportfile/componentnames.h"
#include "reportfile/loader.h"
#include "reportfile/messagecatalogue.h"
#include "reportfile/reportdefinition.h"

#include "core/form.h"
#include "data/datasource.h"
#include "elements/elementsdemo.h"

#include <QDir>

namespace {
int run(const QStringList &args);

const CliCommand kCommand{QStringLiteral("save-demo"), QStringLiteral("save-demo FILE [--repeat N]"),
                          QStringLiteral("Saves the design elements demo as a report file over the database "
                                         "\"Tavora\" (render it with --data FOLDER); --repeat saves it N times over, "
                                         "keeping a backup (for crash tests)."),
                          &run};
const CliCommandRegistration registration(kCommand);

int run(const QStringList &args)
{
    int repeat = 1;
    if (args.size() == 3 && args[1] == QLatin1String("--repeat"))
        repeat = args[2].toInt();
    else if (args.size() != 1)
        return cliUsage(kCommand);
    if (repeat < 1)
        return cliUsage(kCommand);
    Form form;
    // The file's loader comes first, so the report and its elements report to it.
    auto *loader = new TQRDLoader(&form);
    loader->setName(QStringLiteral("QRDLoader"));
    MessageCatalogue::fillDefault(*loader->runtimeMessages());
    // The table names the program's database, so the file works wherever it is.
    TDesignQuickReport *report = BuildElementsDemo(&form, QStringLiteral("Tavora"));
    loader->setReport(report);
    // The demo leaves its bands and elements unnamed; the designer names everything it
    // makes, and references between bands (a child's parent) need names to be stored.
    for (Component *c : form.components())
        if (c->name().isEmpty())
            c->setName(UniqueComponentName(&form, c->className().mid(1), false));
    auto *source = new TDataSource(&form);
    source->setName(QStringLiteral("DataSource1"));
    source->setDataSet(report->dataSet());

    CollectedMessages messages;
    UserInteractionScope scope(messages);
    const QString title = report->reportTitle();
    for (int i = 0; i < repeat; ++i) {
        // Two versions by turns, so that a reader can tell which one a file holds.
        report->setReportTitle(i % 2 ? title + QStringLiteral(" (again)") : title);
        if (!SaveReportDefinitionFile(args.first(), loader, ReportBackupRule{repeat > 1, QStringLiteral(".BAK")}))
            return cliFail(messages.texts.value(0, QStringLiteral("cannot save %1").arg(args.first())));
    }
    cliPrint(QStringLiteral("demo report written to %1").arg(QDir::toNativeSeparators(args.first())));
    return 0;
}
} // namespace

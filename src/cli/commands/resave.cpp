#include "../cliarguments.h"
#include "../clicommand.h"
#include "../clireportsession.h"

#include "reportfile/loader.h"
#include "reportfile/reportdefinition.h"

#include <QDir>
#include <QFileInfo>

#include <cstdio>

namespace {
const QString kData = QStringLiteral("data");

void declare(QCommandLineParser &parser)
{
    parser.addPositionalArgument(QStringLiteral("IN"), QStringLiteral("The report file to read."));
    parser.addPositionalArgument(QStringLiteral("OUT"), QStringLiteral("The report file to write (may be IN)."));
    parser.addOption({kData, QStringLiteral("Stands for the database \"Tavora\" while the report is loaded."),
                      QStringLiteral("FOLDER|URL")});
}

// Loads and saves as the designer's Open and Save as do: what the file stores comes back
// whether or not its data can be reached, so a batch of reports can be brought to the
// current writer without opening each in a window.
int run(const CliArguments &args)
{
    const QStringList files = args.positional();
    if (files.size() != 2)
        return args.usageError(QStringLiteral("give the report file to read and the one to write"));
    const QString &in = files.at(0);
    const QString &out = files.at(1);
    if (!QFileInfo::exists(in))
        return cliFail(QStringLiteral("%1: no such file").arg(in));

    CliReportSession session(args.value(kData));
    // Every element names the loader that holds it; the designer's is called so.
    session.loader->setName(QStringLiteral("QRepDesigner1"));
    QString error;
    if (!session.load(in, &error))
        return cliFail(error);
    // A dataset that cannot be opened keeps what the file stores of it; it is said, not refused.
    for (const QString &warning : session.takeMessages())
        std::fprintf(stderr, "quillon-cli: warning: %s\n", warning.toUtf8().constData());
    session.loader->RestoreQueryParameters();
    if (!SaveReportDefinitionFile(out, session.loader, ReportBackupRule{}))
        return cliFail(session.takeMessages().value(0, QStringLiteral("cannot save %1").arg(out)));
    cliPrint(QStringLiteral("%1 written").arg(QDir::toNativeSeparators(out)));
    return 0;
}

const CliCommandRegistration registration(
    {QStringLiteral("resave"), QStringLiteral("resave IN OUT [--data FOLDER|URL]"),
     QStringLiteral("Loads a report file and saves it again, as the designer's Open and Save as do."), &declare,
     &run});
} // namespace

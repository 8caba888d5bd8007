#include "../clicommand.h"

#include "reportfile/messagecatalogue.h"
#include "reportfile/reportdefinitiondump.h"

#include "core/stringlist.h"

#include <QFile>

namespace {
int run(const QStringList &args);

const CliCommand kCommand{QStringLiteral("dump"), QStringLiteral("dump FILE"),
                          QStringLiteral("Prints a report file's records and components as text."), &run};
const CliCommandRegistration registration(kCommand);

int run(const QStringList &args)
{
    if (args.size() != 1)
        return cliUsage(kCommand);
    QFile file(args.first());
    if (!file.open(QIODevice::ReadOnly))
        return cliFail(QStringLiteral("%1: %2").arg(args.first(), file.errorString()));
    QString text, error;
    const bool ok = ReportDefinitionDump::dump(file.readAll(), &text, &error);
    if (text.endsWith(u'\n'))
        text.chop(1);
    if (!text.isEmpty())
        cliPrint(text);
    if (!ok) {
        TStringList catalogue;
        MessageCatalogue::fillDefault(catalogue);
        return cliFail(QStringLiteral("%1: %2 (%3)")
                           .arg(args.first(), RuntimeMessageText(catalogue, QStringLiteral("Error in reportfile")), error));
    }
    return 0;
}
} // namespace

#include "../clicommand.h"

#include "core/stream/streamdump.h"

#include <QFile>

namespace {
int run(const QStringList &args);

// Prints a file of top-level components (closed by the end-of-list byte, or just ending)
// as text. Classes need not be registered: the stream describes itself.
const CliCommand kCommand{QStringLiteral("dump-stream"), QStringLiteral("dump-stream FILE"),
                          QStringLiteral("Prints a binary component stream (TPF0) as text."), &run};
const CliCommandRegistration registration(kCommand);

int run(const QStringList &args)
{
    if (args.size() != 1)
        return cliUsage(kCommand);
    QFile file(args.first());
    if (!file.open(QIODevice::ReadOnly))
        return cliFail(QStringLiteral("%1: %2").arg(args.first(), file.errorString()));
    QString text;
    StreamError error;
    if (!StreamDump::dump(file.readAll(), &text, &error))
        return cliFail(QStringLiteral("%1: %2").arg(args.first(), error.toString()));
    if (text.endsWith(u'\n'))
        text.chop(1);
    if (!text.isEmpty())
        cliPrint(text);
    return 0;
}
}

#include "../cliarguments.h"
#include "../clicommand.h"

#include "core/stream/streamdump.h"

#include <QFile>

// Prints a file of top-level components (closed by the end-of-list byte, or just ending)
// as text. Classes need not be registered: the stream describes itself.
namespace {
void declare(QCommandLineParser &parser)
{
    parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("A component stream file."));
}

int run(const CliArguments &args)
{
    QString path;
    if (const int code = args.onePositional(QStringLiteral("the file"), path))
        return code;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return cliFail(QStringLiteral("%1: %2").arg(path, file.errorString()));
    QString text;
    StreamError error;
    if (!StreamDump::dump(file.readAll(), &text, &error))
        return cliFail(QStringLiteral("%1: %2").arg(path, error.toString()));
    if (text.endsWith(u'\n'))
        text.chop(1);
    if (!text.isEmpty())
        cliPrint(text);
    return 0;
}

const CliCommandRegistration registration({QStringLiteral("dump-stream"), QStringLiteral("dump-stream FILE"),
                                           QStringLiteral("Prints a binary component stream (TPF0) as text."),
                                           &declare, &run});
}

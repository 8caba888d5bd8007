// The list painted by hand as a program of its own: Qt, the records' file and nothing else of
// ours but the heap setting every one of our programs starts with.
//
//   bench_bare_list FOLDER PDF table|query WIDTH HEIGHT LEFT TOP BOTTOM   (paper in design pixels)

#include "../support/barelist.h"

#include "platform/steadyheap.h"

#include <QGuiApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    keepHeapSteady();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments().mid(1);
    if (args.size() != 8) {
        std::fprintf(stderr, "usage: bench_bare_list FOLDER PDF table|query WIDTH HEIGHT LEFT TOP BOTTOM\n");
        return 2;
    }
    const BareList::Paper paper{QSizeF(args[3].toDouble(), args[4].toDouble()), args[5].toDouble(), args[6].toDouble(),
                                args[7].toDouble()};
    const BareList::Result result = BareList::paint(args[0], args[1], args[2] == QLatin1String("query"), paper);
    if (!result.ok)
        return 1;
    std::printf("%d %d\n", result.pages, result.records);
    return 0;
}

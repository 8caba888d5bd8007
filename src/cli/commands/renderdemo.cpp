#include "../clicommand.h"

#include "data/dataerror.h"
#include "data/demodatabase.h"
#include "data/table.h"
#include "engine/fill/demoreport.h"
#include "engine/fill/fillrun.h"
#include "engine/page/pageexport.h"
#include "engine/page/pagemodel.h"
#include "engine/quickrep.h"

#include "core/component.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

namespace {
int run(const QStringList &args);
const CliCommand kCommand{QStringLiteral("render-demo"),
                          QStringLiteral("render-demo --pdf OUT.pdf [--png-prefix P] [--data FOLDER]"),
                          QStringLiteral("Renders the bookings list over the demo database (made in a temporary "
                                         "folder unless FOLDER holds one) to a PDF and optionally one PNG per page."),
                          &run};
const CliCommandRegistration registration(kCommand);

constexpr double kPngDotsPerInch = 96;

int run(const QStringList &args)
{
    QString pdf, pngPrefix, data;
    for (int i = 0; i < args.size(); ++i) {
        const QString &a = args[i];
        QString *target = a == QLatin1String("--pdf") ? &pdf
            : a == QLatin1String("--png-prefix")       ? &pngPrefix
            : a == QLatin1String("--data")             ? &data
                                                       : nullptr;
        if (!target || i + 1 >= args.size())
            return cliUsage(kCommand);
        *target = args[++i];
    }
    if (pdf.isEmpty())
        return cliUsage(kCommand);

    QTemporaryDir temporary;
    if (data.isEmpty()) {
        if (!temporary.isValid())
            return cliFail(QStringLiteral("cannot make a temporary folder"));
        data = temporary.path();
        try {
            DemoDatabase::create(data);
        } catch (const EDatabaseError &e) {
            return cliFail(e.message());
        }
    } else if (!QDir(data).exists()) {
        return cliFail(QStringLiteral("data folder '%1' does not exist").arg(QDir::toNativeSeparators(data)));
    }

    Component owner;
    TQuickRep *report = DemoReport::buildBookingsList(&owner, data);
    // The report itself would print an empty list over a missing table; here that is a
    // wrong folder, and worth saying.
    auto *bookings = qobject_cast<TDBISAMTable *>(report->dataSet());
    try {
        if (!bookings || !bookings->exists())
            return cliFail(QStringLiteral("no bookings table in '%1'").arg(QDir::toNativeSeparators(data)));
    } catch (const EDatabaseError &e) {
        return cliFail(e.message());
    }
    PageModel pages;
    FillRun fill(report);
    QElapsedTimer timer;
    timer.start();
    fill.run(pages);
    const qint64 fillMs = timer.restart();
    QString error;
    if (!PageExport::writePdf(pages, pdf, &error, report->reportTitle()))
        return cliFail(error);
    if (!pngPrefix.isEmpty() && !PageExport::writePngs(pages, pngPrefix, kPngDotsPerInch, &error))
        return cliFail(error);
    cliPrint(QStringLiteral("%1 pages, %2 records: fill %3 ms, output %4 ms")
                 .arg(pages.pageCount()).arg(fill.progress().records).arg(fillMs).arg(timer.elapsed()));
    return 0;
}
} // namespace

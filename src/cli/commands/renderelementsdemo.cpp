#include "../clicommand.h"

#include "data/dataerror.h"
#include "data/demodatabase.h"
#include "elements/designquickreport.h"
#include "elements/elementsdemo.h"
#include "engine/page/pageexport.h"
#include "engine/page/pagemodel.h"

#include "core/component.h"

#include <QDir>
#include <QTemporaryDir>

namespace {
int run(const QStringList &args);
const CliCommand kCommand{QStringLiteral("render-elements-demo"),
                          QStringLiteral("render-elements-demo --pdf OUT.pdf [--png-prefix P] [--data FOLDER]"),
                          QStringLiteral("Renders the design elements demo (rotated text, memo templates, suppressed "
                                         "repeats) over the demo database (made in a temporary folder unless FOLDER "
                                         "holds one) to a PDF and optionally one PNG per page."),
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

    Component form;
    TDesignQuickReport *report = BuildElementsDemo(&form, data);
    PageModel pages;
    FillRun::Outcome outcome = FillRun::Outcome::Finished;
    if (!report->printToPages(pages, &outcome))
        return cliFail(QStringLiteral("the report's datasets could not be prepared"));
    QString error;
    if (!PageExport::writePdf(pages, pdf, &error, report->reportTitle()))
        return cliFail(error);
    if (!pngPrefix.isEmpty() && !PageExport::writePngs(pages, pngPrefix, kPngDotsPerInch, &error))
        return cliFail(error);
    cliPrint(QStringLiteral("%1 pages written to %2").arg(pages.pageCount()).arg(QDir::toNativeSeparators(pdf)));
    return 0;
}
} // namespace

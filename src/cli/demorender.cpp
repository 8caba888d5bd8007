#include "demorender.h"

#include "data/dataerror.h"
#include "data/demodatabase.h"
#include "engine/page/pageexport.h"

#include <QDir>

namespace {
constexpr double kPngDotsPerInch = 96;
}

int DemoRenderOptions::parse(const QStringList &args, const CliCommand &command)
{
    for (int i = 0; i < args.size(); ++i) {
        const QString &a = args[i];
        QString *target = a == QLatin1String("--pdf") ? &pdf
            : a == QLatin1String("--png-prefix")       ? &pngPrefix
            : a == QLatin1String("--data")             ? &data
                                                       : nullptr;
        if (!target || i + 1 >= args.size())
            return cliUsage(command);
        *target = args[++i];
    }
    if (pdf.isEmpty())
        return cliUsage(command);

    if (data.isEmpty()) {
        temporary = std::make_unique<QTemporaryDir>();
        if (!temporary->isValid())
            return cliFail(QStringLiteral("cannot make a temporary folder"));
        data = temporary->path();
        try {
            DemoDatabase::create(data);
        } catch (const EDatabaseError &e) {
            return cliFail(e.message());
        }
    } else if (!QDir(data).exists()) {
        return cliFail(QStringLiteral("data folder '%1' does not exist").arg(QDir::toNativeSeparators(data)));
    }
    return 0;
}

int DemoRenderOptions::write(const PageModel &pages, const QString &title) const
{
    QString error;
    if (!PageExport::writePdf(pages, pdf, &error, title))
        return cliFail(error);
    if (!pngPrefix.isEmpty() && !PageExport::writePngs(pages, pngPrefix, kPngDotsPerInch, &error))
        return cliFail(error);
    return 0;
}

// Fills and renders a list report to PDF, and as a baseline reads the same table and paints
// the same texts at the same places straight into a QPdfWriter. Each measurement runs in a
// child process of its own so that its peak memory is its own.
//
//   bench_fill_render [RECORDS]            both runs, their times, ratio, pages/s, memory
//   bench_fill_render report FOLDER        one report run (child)
//   bench_fill_render baseline FOLDER      one baseline run (child)

#include "listreport.h"

#include "data/dataerror.h"
#include "data/demodatabase.h"
#include "data/field.h"
#include "data/table.h"
#include "engine/fill/fillrun.h"
#include "engine/page/fontfaces.h"
#include "engine/page/pageexport.h"
#include "engine/page/pagemodel.h"
#include "engine/quickrep.h"
#include "engine/reportpage.h"

#include "core/component.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <cstdio>

namespace {
long peakKilobytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

void printResult(qint64 ms, int pages, int records)
{
    std::printf("%lld %d %d %ld\n", static_cast<long long>(ms), pages, records, peakKilobytes());
}

int runReport(const QString &folder, const QString &pdf)
{
    Component owner;
    TQuickRep *report = BenchList::build(&owner, BenchList::bookingsTable(&owner, folder));
    QElapsedTimer timer;
    timer.start();
    PageModel pages;
    FillRun fill(report);
    fill.run(pages);
    const qint64 fillMs = timer.elapsed();
    QString error;
    if (!PageExport::writePdf(pages, pdf, &error))
        return std::fprintf(stderr, "%s\n", qPrintable(error)), 1;
    std::fprintf(stderr, "fill %lld ms, output %lld ms\n", static_cast<long long>(fillMs),
                 static_cast<long long>(timer.elapsed() - fillMs));
    printResult(timer.elapsed(), pages.pageCount(), fill.progress().records);
    return 0;
}

// The same query, texts and positions, painted directly: no report model, no page model.
int runBaseline(const QString &folder, const QString &pdf)
{
    Component owner;
    TDBISAMTable *table = BenchList::bookingsTable(&owner, folder);
    TQRPage paper(nullptr);
    QElapsedTimer timer;
    timer.start();
    table->open();
    QList<TField *> fields;
    for (const QString &name : BenchList::kFields)
        fields << table->findField(name);

    QPdfWriter writer(pdf);
    writer.setResolution(PageExport::kPdfDotsPerInch);
    const QSizeF paperPx = paper.designPaperSize();
    writer.setPageLayout(QPageLayout(QPageSize(paperPx * 0.75, QPageSize::Point), QPageLayout::Portrait, QMarginsF()));
    QPainter painter(&writer);
    const double scale = PageExport::kPdfDotsPerInch / 96.0;   // design pixels to device dots
    painter.scale(scale, scale);
    FontSpec fontSpec;
    fontSpec.pointSize = 9.75;
    painter.setFont(FontFaces::toQFont(fontSpec, fontSpec.pointSize * 96.0 / PageExport::kPdfDotsPerInch));
    const double left = paper.designLeftMargin(), top = paper.designTopMargin();
    const double limit = paperPx.height() - paper.designBottomMargin() - BenchList::kFooterHeight;
    int pages = 1, records = 0;
    auto pageHeader = [&] {
        for (int i = 0; i < fields.size(); ++i)
            painter.drawText(QPointF(left + BenchList::kColumnLeft[i], top + 14), BenchList::kFields[i]);
    };
    pageHeader();
    double y = top + BenchList::kHeaderHeight;
    for (table->first(); !table->eof(); table->next()) {
        if (y + BenchList::kDetailHeight > limit) {
            painter.drawText(QPointF(left, limit + 14), QStringLiteral("Page %1").arg(pages));
            writer.newPage();
            ++pages;
            pageHeader();
            y = top + BenchList::kHeaderHeight;
        }
        for (int i = 0; i < fields.size(); ++i)
            painter.drawText(QPointF(left + BenchList::kColumnLeft[i], y + 14), fields[i] ? fields[i]->asString() : QString());
        y += BenchList::kDetailHeight;
        ++records;
    }
    painter.drawText(QPointF(left, limit + 14), QStringLiteral("Page %1").arg(pages));
    painter.end();
    printResult(timer.elapsed(), pages, records);
    return 0;
}

struct Measure {
    qint64 ms = 0;
    int pages = 0;
    int records = 0;
    long peakKb = 0;
    bool ok = false;
};

Measure runChild(const QString &mode, const QString &folder, const QString &pdf)
{
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {mode, folder, pdf});
    Measure m;
    if (!child.waitForFinished(-1) || child.exitCode() != 0) {
        std::fprintf(stderr, "%s run failed: %s\n", qPrintable(mode), child.readAllStandardError().constData());
        return m;
    }
    const QList<QByteArray> parts = child.readAllStandardOutput().trimmed().split(' ');
    if (parts.size() == 4) {
        m.ms = parts[0].toLongLong();
        m.pages = parts[1].toInt();
        m.records = parts[2].toInt();
        m.peakKb = parts[3].toLong();
        m.ok = true;
    }
    return m;
}
} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments().mid(1);
    if (args.size() == 3 && args[0] == QLatin1String("report"))
        return runReport(args[1], args[2]);
    if (args.size() == 3 && args[0] == QLatin1String("baseline"))
        return runBaseline(args[1], args[2]);

    const int records = args.isEmpty() ? 10000 : args[0].toInt();
    QTemporaryDir dir;
    DemoDatabaseOptions options;
    options.bookings = records;
    options.archived = 0;
    options.recurring = 0;
    try {
        DemoDatabase::create(dir.path(), options);
    } catch (const EDatabaseError &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }
    const Measure base = runChild(QStringLiteral("baseline"), dir.path(), dir.filePath(QStringLiteral("baseline.pdf")));
    const Measure report = runChild(QStringLiteral("report"), dir.path(), dir.filePath(QStringLiteral("report.pdf")));
    if (!base.ok || !report.ok)
        return 1;
    std::printf("records          %d (report) %d (baseline)\n", report.records, base.records);
    std::printf("pages            %d (report) %d (baseline)\n", report.pages, base.pages);
    std::printf("baseline         %lld ms, peak %ld MB\n", static_cast<long long>(base.ms), base.peakKb / 1024);
    std::printf("fill + PDF       %lld ms, peak %ld MB\n", static_cast<long long>(report.ms), report.peakKb / 1024);
    std::printf("ratio            %.2f\n", base.ms > 0 ? double(report.ms) / double(base.ms) : 0.0);
    std::printf("pages per second %.1f (report) %.1f (baseline)\n", report.ms > 0 ? report.pages * 1000.0 / report.ms : 0.0,
                base.ms > 0 ? base.pages * 1000.0 / base.ms : 0.0);
    return 0;
}

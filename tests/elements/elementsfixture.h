#pragma once

// Small design-time reports for the element tests: a loader double whose scripts answer
// from a table, and a design-time report on the shared test layout (see reportbuilder.h).

#include "elements/designbands.h"
#include "elements/designgraphicelements.h"
#include "elements/designquickreport.h"
#include "elements/designtextelements.h"
#include "elements/registerelements.h"
#include "elements/reportloaderlink.h"

#include "engine/page/pagemodel.h"
#include "engine/registerengine.h"
#include "engine/reportpage.h"

#include "memorydataset.h"
#include "reportbuilder.h"

#include <QDateTime>
#include <QHash>
#include <QRegularExpression>
#include <QVariant>

#include <functional>

// A loader whose script sections answer from `results` ("Name.Event" -> result) and that
// records what ran.
class TestLoader : public ReportLoaderLink
{
public:
    using ReportLoaderLink::ReportLoaderLink;

    bool scripts = true;
    QHash<QString, TQREvResult> results;
    QStringList ran;
    bool refusePrepare = false;
    int prepared = 0;
    int cleanedUp = 0;

    bool scriptsEnabled() const override { return scripts; }
    TQREvResult runScriptEvent(const QString &component, const QString &event) override
    {
        const QString key = component + QLatin1Char('.') + event;
        ran << key;
        return results.value(key, TQREvResult::error(QStringLiteral("no section")));
    }
    bool prepareDataSets() override
    {
        ++prepared;
        return !refusePrepare;
    }
    void cleanUpDataSets() override { ++cleanedUp; }
};

// Registers the classes the report files name; true, so it can run in an initialiser.
inline bool registerDesignClasses()
{
    registerEngineClasses();
    registerElementClasses();
    return true;
}

struct DesignClasses {
    using Report = TDesignQuickReport;
    using Band = TVARazeraBand;
    using Label = TVARazeraLabel;
    using DBText = TVARazeraDBText;
};

struct DesignFixture {
    Component form;
    TestLoader *loader;
    TDesignQuickReport *report;
    ReportBuilder<DesignClasses> layout;

    explicit DesignFixture(bool withLoader = true)
        : loader(registerDesignClasses() && withLoader ? new TestLoader(&form) : nullptr),
          report(new TDesignQuickReport(&form)), layout(&form, report)
    {
        if (loader)
            loader->setName(QStringLiteral("Loader"));
        report->setName(QStringLiteral("QuickReport"));
    }

    // Room, Hours: A1 A1 A1 B2 B2 C3 C3 C3 C3 with hours 1, 0, 2, 0, 3, 1, 0, 2, 5.
    MemoryDataSet *bookings()
    {
        static const char *const rooms[] = {"A1", "A1", "A1", "B2", "B2", "C3", "C3", "C3", "C3"};
        static const int hours[] = {1, 0, 2, 0, 3, 1, 0, 2, 5};
        QList<QVariantList> rows;
        for (int i = 0; i < 9; ++i)
            rows << QVariantList{QString::fromLatin1(rooms[i]), hours[i]};
        return new MemoryDataSet(&form, QStringLiteral("bookings"),
                                 {column(QStringLiteral("Room"), Db::ftString, 10),
                                  column(QStringLiteral("Hours"), Db::ftInteger)},
                                 rows);
    }

    template <typename Band = TVARazeraBand>
    Band *band(QR::TQRBandType type, double height, const QString &name = QString())
    {
        return layout.band<Band>(type, height, name);
    }

    template <typename Element>
    Element *place(TQRCustomBand *on, const QRectF &rect)
    {
        return layout.place<Element>(on, rect);
    }

    TVARazeraLabel *label(TQRCustomBand *on, const QString &caption, const QRectF &rect = QRectF(0, 2, 100, 16))
    {
        return layout.label(on, caption, rect);
    }

    TVARazeraDBText *field(TQRCustomBand *on, TDataSet *data, const QString &name, double left = 0)
    {
        return layout.field(on, data, name, QRectF(left, 2, 100, 16));
    }

    // Fills through the report's own print run (prepare, fill, finish).
    QString fill(bool *ran = nullptr)
    {
        PageModel pages;
        const bool r = report->printToPages(pages, nullptr, QDateTime(QDate(2026, 3, 14), QTime(9, 30)));
        if (ran)
            *ran = r;
        pageCount = pages.pageCount();
        return pages.dumpAsText();
    }
    int pageCount = 0;
};

// The texts of a dump's text items, page by page, each as "x:text" with x the box's left
// edge in points (so columns can be told apart).
inline QList<QStringList> textsByPage(const QString &dump)
{
    QList<QStringList> pages;
    static const QRegularExpression item(QStringLiteral("^  text \\(([-\\d.]+), [-\\d.]+, [^)]*\\) \"((?:[^\"\\\\]|\\\\.)*)\""));
    for (const QString &line : dump.split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String("page ")))
            pages << QStringList();
        const QRegularExpressionMatch m = item.match(line);
        if (m.hasMatch() && !pages.isEmpty())
            pages.last() << m.captured(1) + QLatin1Char(':') + m.captured(2);
    }
    return pages;
}

// Only the texts of items whose box starts at `x` points.
inline QList<QStringList> columnByPage(const QString &dump, const QString &x)
{
    QList<QStringList> out;
    for (const QStringList &page : textsByPage(dump)) {
        QStringList col;
        for (const QString &t : page)
            if (t.section(QLatin1Char(':'), 0, 0) == x)
                col << t.section(QLatin1Char(':'), 1);
        out << col;
    }
    return out;
}

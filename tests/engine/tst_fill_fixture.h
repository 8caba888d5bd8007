#pragma once

// Small report fixtures for fill tests: a report of the engine's own classes on the
// shared test layout (see reportbuilder.h), its data and a fill with a fixed clock.

#include "engine/bands.h"
#include "engine/expr.h"
#include "engine/fill/fillrun.h"
#include "engine/labels.h"
#include "engine/page/pagemodel.h"
#include "engine/quickrep.h"
#include "engine/reportpage.h"

#include "memorydataset.h"
#include "reportbuilder.h"

#include <QDateTime>
#include <QVariant>

#include <functional>
#include <stdexcept>

struct EngineClasses {
    using Report = TQuickRep;
    using Band = TQRBand;
    using Label = TQRLabel;
    using DBText = TQRDBText;
};

struct ReportFixture {
    Component owner;
    TQuickRep *report;
    ReportBuilder<EngineClasses> layout;

    ReportFixture() : report(new TQuickRep(&owner)), layout(&owner, report)
    {
        report->setName(QStringLiteral("Report"));
    }

    // Bookings: Room, Person, Hours; rooms A1 (3 rows), B2 (2 rows), C3 (4 rows).
    MemoryDataSet *bookings(int rows = 9)
    {
        static const char *const rooms[] = {"A1", "A1", "A1", "B2", "B2", "C3", "C3", "C3", "C3"};
        static const char *const people[] = {"Ada", "Ben", "Cy", "Dee", "Eve", "Fay", "Gus", "Hal", "Ivy"};
        QList<QVariantList> data;
        for (int i = 0; i < rows; ++i)
            data << QVariantList{QVariant(QString::fromLatin1(rooms[i % 9])),
                                 QVariant(QString::fromLatin1(people[i % 9]) + (i >= 9 ? QString::number(i) : QString())),
                                 QVariant((i % 4) + 1)};
        return new MemoryDataSet(&owner, QStringLiteral("bookings"),
                                 {column(QStringLiteral("Room"), Db::ftString, 10),
                                  column(QStringLiteral("Person"), Db::ftString, 20),
                                  column(QStringLiteral("Hours"), Db::ftInteger)},
                                 data);
    }

    template <typename Band = TQRBand>
    Band *band(QR::TQRBandType type, double height, const QString &name = QString())
    {
        return layout.band<Band>(type, height, name);
    }

    TQRLabel *label(TQRCustomBand *on, const QString &caption, double left, double top = 2, double width = 100)
    {
        return layout.label(on, caption, QRectF(left, top, width, 16));
    }

    TQRDBText *field(TQRCustomBand *on, TDataSet *data, const QString &name, double left, double width = 100)
    {
        return layout.field(on, data, name, QRectF(left, 2, width, 16));
    }

    TQRExpr *expr(TQRCustomBand *on, const QString &expression, double left, Component *master = nullptr)
    {
        auto *e = layout.text<TQRExpr>(on, QRectF(left, 2, 100, 16));
        e->setExpression(expression);
        if (master)
            e->setMaster(master);
        return e;
    }

    TQRSysData *sysData(TQRCustomBand *on, QR::TQRSysDataType data, const QString &text, double left)
    {
        auto *s = layout.text<TQRSysData>(on, QRectF(left, 2, 100, 16));
        s->setData(data);
        s->setText(text);
        return s;
    }

    // A memo in Arial with three lines and AutoStretch, so that it grows its band.
    TQRMemo *stretchingMemo(TQRCustomBand *on, double left)
    {
        auto *memo = new TQRMemo(&owner);
        memo->setParentPanel(on);
        memo->setDesignRect(QRectF(left, 2, 100, 16));
        memo->setAutoSize(false);
        memo->setAutoStretch(true);
        memo->font()->setName(QStringLiteral("Arial"));
        memo->lines()->setLines({QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three")});
        return memo;
    }

    // A list of 400 bookings with a page header and the page number in the footer, long
    // enough for several pages.
    void longList()
    {
        MemoryDataSet *data = bookings(400);
        report->setDataSet(data);
        label(band(QR::rbPageHeader, 20), QStringLiteral("Bookings"), 0);
        field(band(QR::rbDetail, 20), data, QStringLiteral("Person"), 0);
        sysData(band(QR::rbPageFooter, 20), QR::qrsPageNumber, QString(), 0);
    }

    // A list of `records` bookings whose records break off at the `failAt`th (0: never): the
    // detail band's event raises `reason` there, as a dataset failing while moving would.
    void listBreakingOff(int records, int failAt, const char *reason)
    {
        MemoryDataSet *data = bookings(records);
        report->setDataSet(data);
        TQRBand *detail = band(QR::rbDetail, 20);
        field(detail, data, QStringLiteral("Person"), 0);
        detail->BeforePrint.setHandler([printed = 0, failAt, reason](TQRCustomBand *, bool &) mutable {
            if (++printed == failAt)
                throw std::runtime_error(reason);
        });
    }

    // `records` bookings grouped by room (its header shows it) and inside by "Hours > 2",
    // on detail bands 120 pixels tall so that the groups run over several pages.
    void roomsAndHours(int records)
    {
        MemoryDataSet *data = bookings(records);
        report->setDataSet(data);
        auto *rooms = band<TQRGroup>(QR::rbGroupHeader, 20, QStringLiteral("RoomHeader"));
        rooms->setExpression(QStringLiteral("Room"));
        field(rooms, data, QStringLiteral("Room"), 0);
        auto *hours = band<TQRGroup>(QR::rbGroupHeader, 20, QStringLiteral("HoursHeader"));
        hours->setExpression(QStringLiteral("Hours > 2"));
        field(band(QR::rbDetail, 120), data, QStringLiteral("Person"), 0);
    }

    // Fills the report with a fixed clock; the outcome goes to `outcome` when asked.
    QString fill(FillRun::Outcome *outcome = nullptr, std::function<bool(const FillProgress &)> progress = {})
    {
        PageModel pages;
        FillRun run(report);
        run.setClock(QDateTime(QDate(2026, 3, 14), QTime(9, 30)));
        if (progress)
            run.setProgressHandler(progress);
        const FillRun::Outcome o = run.run(pages);
        if (outcome)
            *outcome = o;
        lastPageCount = pages.pageCount();
        return pages.dumpAsText();
    }
    int lastPageCount = 0;
};

#pragma once

// Small report fixtures for fill tests: a builder that lays bands and printables out on a
// small custom page (400 x 300 design pixels, margins 20) so that page breaks come after a
// few records and golden dumps stay short.

#include "engine/bands.h"
#include "engine/expr.h"
#include "engine/fill/fillrun.h"
#include "engine/labels.h"
#include "engine/page/pagemodel.h"
#include "engine/quickrep.h"
#include "engine/reportpage.h"

#include "memorydataset.h"

#include <QDateTime>
#include <QVariant>

#include <functional>

struct ReportFixture {
    Component owner;
    TQuickRep *report;
    double nextBandTop = 0;

    ReportFixture()
    {
        report = new TQuickRep(&owner);
        report->setName(QStringLiteral("Report"));
        report->setUnits(QR::Pixels);
        TQRPage *page = report->page();
        page->setPaperSize(QR::Custom);
        page->setWidth(400);
        page->setLength(300);
        page->setDesignMargins(20, 20, 20, 20);
        report->font()->setName(QStringLiteral("Arial"));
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
        auto *b = new Band(&owner);
        if (!name.isEmpty())
            b->setName(name);
        if constexpr (std::is_same_v<Band, TQRBand>)
            b->setBandType(type);
        else
            Q_UNUSED(type);
        b->setParentPanel(report);
        b->setDesignRect(QRectF(0, nextBandTop, 360, height));
        nextBandTop += height + 1;
        return b;
    }

    TQRLabel *label(TQRCustomBand *on, const QString &caption, double left, double top = 2, double width = 100)
    {
        auto *l = new TQRLabel(&owner);
        l->setParentPanel(on);
        l->setDesignRect(QRectF(left, top, width, 16));
        l->setAutoSize(false);
        l->setCaption(caption);
        l->font()->setName(QStringLiteral("Arial"));
        return l;
    }

    TQRDBText *field(TQRCustomBand *on, TDataSet *data, const QString &name, double left, double width = 100)
    {
        auto *f = new TQRDBText(&owner);
        f->setParentPanel(on);
        f->setDesignRect(QRectF(left, 2, width, 16));
        f->setAutoSize(false);
        f->setDataSet(data);
        f->setDataField(name);
        f->font()->setName(QStringLiteral("Arial"));
        return f;
    }

    TQRExpr *expr(TQRCustomBand *on, const QString &expression, double left, Component *master = nullptr)
    {
        auto *e = new TQRExpr(&owner);
        e->setParentPanel(on);
        e->setDesignRect(QRectF(left, 2, 100, 16));
        e->setAutoSize(false);
        e->setExpression(expression);
        if (master)
            e->setMaster(master);
        e->font()->setName(QStringLiteral("Arial"));
        return e;
    }

    TQRSysData *sysData(TQRCustomBand *on, QR::TQRSysDataType data, const QString &text, double left)
    {
        auto *s = new TQRSysData(&owner);
        s->setParentPanel(on);
        s->setDesignRect(QRectF(left, 2, 100, 16));
        s->setAutoSize(false);
        s->setData(data);
        s->setText(text);
        s->font()->setName(QStringLiteral("Arial"));
        return s;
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

#pragma once

// The list report painted by hand, as a program without any of ours would: the records
// straight from QSqlQuery, their texts as Qt gives them, QPainter::drawText into a
// QPdfWriter. It is the baseline the report runs are measured against, so it uses nothing
// of the engine or the data layer. Header only: the bench folder builds each subfolder
// with a CMakeLists.txt.

#include <QFont>
#include <QList>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPointF>
#include <QSizeF>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <cstdio>

namespace BareList {
// The paper in design pixels (96 per inch), as the report's page has it.
struct Paper {
    QSizeF size;
    double left = 0, top = 0, bottom = 0;
};

// The list's columns and bands, the same numbers as the benchmark's report.
inline const QStringList &fields()
{
    static const QStringList names = {QStringLiteral("Room"), QStringLiteral("BookDate"), QStringLiteral("StartTime"),
                                      QStringLiteral("EndTime"), QStringLiteral("Persons"), QStringLiteral("Price")};
    return names;
}
constexpr double kColumnLeft[6] = {0, 118, 236, 354, 472, 590};   // design pixels from the left margin
constexpr double kColumnWidth = 110;
constexpr int kAmountColumn = 5;   // Price
constexpr double kHeaderHeight = 24;
constexpr double kDetailHeight = 18;
constexpr double kFooterHeight = 24;
constexpr int kDotsPerInch = 1200;

struct Result {
    int pages = 0;
    int records = 0;
    bool ok = false;
};

// The report's query, or its table read in the order of the primary key as the table
// dataset reads it; every column, as both of those read them.
inline QString selectText(bool query)
{
    return query ? QStringLiteral("SELECT * FROM \"bookings.DAT\"")
                 : QStringLiteral("SELECT * FROM \"bookings.DAT\" ORDER BY BookingID");
}

inline Result paint(const QString &dataFolder, const QString &pdf, bool query, const Paper &paper)
{
    Result result;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bare"));
        db.setDatabaseName(dataFolder + QStringLiteral("/bookings.DAT"));
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (!db.open()) {
            std::fprintf(stderr, "%s\n", qPrintable(db.lastError().text()));
            return result;
        }
        QSqlQuery records(db);
        records.setForwardOnly(true);
        if (!records.exec(selectText(query))) {
            std::fprintf(stderr, "%s\n", qPrintable(records.lastError().text()));
            return result;
        }
        const QStringList &titles = fields();
        QList<int> columns;
        for (const QString &name : titles)
            columns << records.record().indexOf(name);
        QPdfWriter writer(pdf);
        writer.setResolution(kDotsPerInch);
        writer.setPageLayout(QPageLayout(QPageSize(paper.size * 0.75, QPageSize::Point), QPageLayout::Portrait, QMarginsF()));
        QPainter painter(&writer);
        painter.scale(kDotsPerInch / 96.0, kDotsPerInch / 96.0);   // design pixels to device dots
        QFont font(QStringLiteral("Arial"));
        font.setPointSizeF(9.75 * 96.0 / kDotsPerInch);
        painter.setFont(font);
        const double limit = paper.size.height() - paper.bottom - kFooterHeight;
        auto pageHeader = [&] {
            for (int i = 0; i < titles.size(); ++i)
                painter.drawText(QPointF(paper.left + kColumnLeft[i], paper.top + 14), titles[i]);
        };
        int pages = 1;
        pageHeader();
        double y = paper.top + kHeaderHeight;
        while (records.next()) {
            if (y + kDetailHeight > limit) {
                painter.drawText(QPointF(paper.left, limit + 14), QStringLiteral("Page %1").arg(pages));
                writer.newPage();
                ++pages;
                pageHeader();
                y = paper.top + kHeaderHeight;
            }
            for (int i = 0; i < titles.size(); ++i) {
                const QVariant value = records.value(columns[i]);
                // The amount with its cents, as the report prints money ("45.00", not "45").
                const QString text = i == kAmountColumn && !value.isNull() ? QString::number(value.toDouble(), 'f', 2)
                                                                           : value.toString();
                painter.drawText(QPointF(paper.left + kColumnLeft[i], y + 14), text);
            }
            y += kDetailHeight;
            ++result.records;
        }
        painter.drawText(QPointF(paper.left, limit + 14), QStringLiteral("Page %1").arg(pages));
        painter.end();
        result.pages = pages;
        result.ok = true;
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bare"));
    return result;
}
} // namespace BareList

#include "tst_fill_fixture.h"

#include "engine/fill/printedrow.h"

#include <QTest>

// The rows the fill hands over beside the pages: one per printed band, each element's
// value typed as its source gives it.
class tst_PrintedRows : public QObject
{
    Q_OBJECT

private:
    // "role page: kind:value, ..." per row; kind as the value's type ("int", "double",
    // "text", "null").
    static int fill(ReportFixture &f, const PrintedRowHandler &handler)
    {
        PageModel pages;
        FillRun run(f.report);
        run.setClock(QDateTime(QDate(2024, 1, 1), QTime(12, 0)));
        run.setRowHandler(handler);
        run.run(pages);
        return pages.pageCount();
    }

    static QStringList rowsOf(ReportFixture &f)
    {
        QStringList rows;
        fill(f, [&rows](const PrintedRow &row) {
            QStringList cells;
            for (const PrintedCell &c : row.cells) {
                const QVariant &v = c.value;
                const QString kind = v.isNull()                                 ? QStringLiteral("null")
                                     : v.typeId() == QMetaType::LongLong       ? QStringLiteral("int")
                                     : v.typeId() == QMetaType::Double         ? QStringLiteral("double")
                                     : v.typeId() == QMetaType::Bool           ? QStringLiteral("bool")
                                                                              : QStringLiteral("text");
                cells << kind + u':' + v.toString();
            }
            rows << QStringLiteral("%1 %2: %3").arg(rowRoleName(row.role)).arg(row.page).arg(cells.join(QStringLiteral(", ")));
        });
        return rows;
    }

private Q_SLOTS:
    // Expect: group headers, details, footers and the summary each give a row of their own;
    // numbers are numbers, a footer's sum is read before the footer resets it.
    void rolesAndTypedValues()
    {
        ReportFixture f;
        MemoryDataSet *data = f.bookings(5);
        f.report->setDataSet(data);
        f.label(f.band(QR::rbTitle, 20), QStringLiteral("Bookings"), 0);
        auto *group = f.band<TQRGroup>(QR::rbGroupHeader, 20);
        group->setExpression(QStringLiteral("Room"));
        f.field(group, data, QStringLiteral("Room"), 0);
        TQRBand *detail = f.band(QR::rbDetail, 18);
        f.field(detail, data, QStringLiteral("Person"), 20);
        f.field(detail, data, QStringLiteral("Hours"), 240);
        TQRBand *footer = f.band(QR::rbGroupFooter, 20);
        group->setFooterBand(footer);
        f.expr(footer, QStringLiteral("SUM(Hours)"), 240)->setResetAfterPrint(true);
        f.expr(f.band(QR::rbSummary, 20), QStringLiteral("SUM(Hours) / 2"), 240);
        const QStringList expected{
            "title 1: text:Bookings",
            "group-header 1: text:A1",
            "detail 1: text:Ada, int:1",
            "detail 1: text:Ben, int:2",
            "detail 1: text:Cy, int:3",
            "group-footer 1: int:6",
            "group-header 1: text:B2",
            "detail 1: text:Dee, int:4",
            "detail 1: text:Eve, int:1",
            "group-footer 1: int:5",
            "summary 1: double:5.5",
        };
        QCOMPARE(rowsOf(f), expected);
    }

    // Expect: a text an OnPrint handler changed is exported as printed, as text; a field
    // that cannot be found has no value; a child band's row is of its parent's kind.
    void printedTextWinsOverTheValue()
    {
        ReportFixture f;
        MemoryDataSet *data = f.bookings(2);
        f.report->setDataSet(data);
        TQRBand *detail = f.band(QR::rbDetail, 18);
        TQRDBText *hours = f.field(detail, data, QStringLiteral("Hours"), 0);
        hours->OnPrint.setHandler([](TQRPrintable *, QString &text) {
            if (text == QLatin1String("2"))
                text = QStringLiteral("two");
        });
        f.field(detail, data, QStringLiteral("Missing"), 120);
        auto *child = f.band<TQRChildBand>(QR::rbChild, 14);
        child->setParentBand(detail);
        f.field(child, data, QStringLiteral("Person"), 0);
        const QStringList expected{
            "detail 1: int:1, null:",
            "detail 1: text:Ada",
            "detail 1: text:two, null:",
            "detail 1: text:Ben",
        };
        QCOMPARE(rowsOf(f), expected);
    }

    // Expect: on a page of columns every column's rows give their cells the same places,
    // measured from the band, so a data export keeps one set of columns.
    void columnsShareCellPlaces()
    {
        ReportFixture f;
        MemoryDataSet *data = f.bookings(40);
        f.report->setDataSet(data);
        f.report->page()->setColumns(2);
        f.field(f.band(QR::rbDetail, 20), data, QStringLiteral("Person"), 10, 60);
        QSet<double> lefts;
        int rows = 0;
        const int pages = fill(f, [&](const PrintedRow &row) {
            ++rows;
            for (const PrintedCell &c : row.cells)
                lefts << c.left;
        });
        QCOMPARE(rows, 40);
        QCOMPARE(lefts, QSet<double>{7.5});   // 10 design pixels
        QVERIFY(pages >= 1);
    }
};

QTEST_MAIN(tst_PrintedRows)
#include "tst_printedrows.moc"

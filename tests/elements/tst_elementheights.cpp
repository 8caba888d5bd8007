/*
 * Builds one design element for each data row and asks hasFixedHeight whether its box can be taken
 * as its printed height. The answer depends on the class and also on its settings: the same label
 * or data field changes sides when it is rotated, stretches or has a print handler. No report is
 * run.
 */
#include "elementsfixture.h"

#include "engine/fill/fixedheight.h"

#include <QTest>

// Which design elements print in one pass on a band they cannot grow: the others must be
// printed to be measured, or a band would print shorter than what it shows.
class tst_ElementHeights : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The kind strings are more than labels for the output: the test below picks class and
    // settings from their words, and a string it does not know ends up as a picture.
    void whichElementsKeepTheirBox_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("fixed");
        QTest::newRow("label") << "label" << true;
        QTest::newRow("rotated label") << "rotated label" << false;
        QTest::newRow("label with AutoStretch") << "stretching label" << false;
        QTest::newRow("data field") << "field" << true;
        QTest::newRow("data field with the user's OnPrint") << "field with OnPrint" << false;
        QTest::newRow("system data") << "sysdata" << true;
        QTest::newRow("shape") << "shape" << true;
        QTest::newRow("calculated value") << "expr" << false;
        QTest::newRow("memo") << "memo" << false;
        QTest::newRow("rich text") << "richtext" << false;
        QTest::newRow("picture") << "image" << false;
    }

    void whichElementsKeepTheirBox()
    {
        QFETCH(QString, kind);
        QFETCH(bool, fixed);
        DesignFixture f;
        TVARazeraBand *band = f.band(QR::rbDetail, 20);
        TQRPrintable *p = nullptr;
        if (kind.contains(QLatin1String("label"))) {
            TVARazeraLabel *label = f.label(band, QStringLiteral("x"));
            // Both settings are written for each label, so the plain one has rotation 0 and
            // stretching off whatever its defaults are.
            label->setDegree(kind.startsWith(QLatin1String("rotated")) ? 90 : 0);
            label->setAutoStretch(kind.startsWith(QLatin1String("stretching")));
            p = label;
        } else if (kind.startsWith(QLatin1String("field"))) {
            TVARazeraDBText *field = f.field(band, f.bookings(), QStringLiteral("Room"));
            // The handler does nothing, yet its presence alone must change the answer, because a
            // handler may replace the text just before it prints.
            if (kind.endsWith(QLatin1String("OnPrint")))
                field->OnPrint.setHandler([](TQRPrintable *, QString &) {});
            p = field;
        } else if (kind == QLatin1String("sysdata")) {
            p = new TVARazeraSysdata(&f.form);
        } else if (kind == QLatin1String("shape")) {
            p = new TVARazeraShape(&f.form);
        } else if (kind == QLatin1String("expr")) {
            p = new TVARazeraExpr(&f.form);
        } else if (kind == QLatin1String("memo")) {
            p = new TVARazeraMemo(&f.form);
        } else if (kind == QLatin1String("richtext")) {
            p = new TVARazeraRichtext(&f.form);
        } else {
            p = new TVARazeraImage(&f.form);
        }
        QCOMPARE(hasFixedHeight(p), fixed);
    }
};

QTEST_MAIN(tst_ElementHeights)
#include "tst_elementheights.moc"

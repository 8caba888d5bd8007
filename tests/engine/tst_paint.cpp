#include "engine/page/fontfaces.h"
#include "engine/page/pageexport.h"
#include "engine/page/pagemodel.h"
#include "engine/page/pagepainter.h"
#include "engine/page/referencemetrics.h"

#include <poppler-qt6.h>

#include <QFontInfo>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

// Fonts, reference metrics and painting: the same page must come out the same on an image,
// on the screen and in a PDF.
class tst_Paint : public QObject
{
    Q_OBJECT

private:
    static FontSpec arial(double size = 10)
    {
        FontSpec f;
        f.family = QStringLiteral("Arial");
        f.pointSize = size;
        return f;
    }

    // Bounding box of the non-white pixels of `image` inside `area`, in pixels.
    static QRect inkBox(const QImage &image, const QRect &area)
    {
        QRect box;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (qGray(image.pixel(x, y)) < 160)
                    box |= QRect(x, y, 1, 1);
        return box;
    }

private Q_SLOTS:
    void familiesResolve_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<QString>("face");
        QTest::newRow("Arial is metric-compatible sans") << "Arial" << "Liberation Sans";
        QTest::newRow("names match without case") << "arial" << "Liberation Sans";
        QTest::newRow("Times New Roman") << "Times New Roman" << "Liberation Serif";
        QTest::newRow("Courier New") << "Courier New" << "Liberation Mono";
        QTest::newRow("installed face stays") << "DejaVu Serif" << "DejaVu Serif";
        QTest::newRow("MS Sans Serif falls back") << "MS Sans Serif" << "DejaVu Sans";
        QTest::newRow("unknown face falls back") << "No Such Face 123" << "DejaVu Sans";
        QTest::newRow("empty name falls back") << "" << "DejaVu Sans";
    }
    // Expect: report faces map to installed faces in one fixed way, and Qt really uses them.
    void familiesResolve()
    {
        QFETCH(QString, family);
        QFETCH(QString, face);
        QCOMPARE(FontFaces::resolvedFamily(family), face);
        FontSpec fontSpec;
        fontSpec.family = family;
        QCOMPARE(QFontInfo(FontFaces::toQFont(fontSpec, 10)).family(), face);
    }

    void linesBreak_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("width");
        QTest::addColumn<bool>("wordWrap");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("fits on one line") << "Room A1 booked" << 200.0 << true << QStringList{"Room A1 booked"};
        QTest::newRow("breaks between words")
            << "Room A1 booked" << 50.0 << true << QStringList{"Room A1", "booked"};
        QTest::newRow("hard breaks kept") << "one\ntwo\r\nthree" << 200.0 << true << QStringList{"one", "two", "three"};
        QTest::newRow("empty paragraph kept") << "one\n\ntwo" << 200.0 << true << QStringList{"one", "", "two"};
        QTest::newRow("no wrap keeps long lines") << "Room A1 booked" << 20.0 << false << QStringList{"Room A1 booked"};
        QTest::newRow("long word stays whole") << "AB ABCDEFGHIJ C" << 30.0 << true << QStringList{"AB", "ABCDEFGHIJ", "C"};
        QTest::newRow("empty text is one empty line") << "" << 100.0 << true << QStringList{""};
    }
    // Expect: line breaks depend only on the reference metrics (Arial 10 pt here).
    void linesBreak()
    {
        QFETCH(QString, text);
        QFETCH(double, width);
        QFETCH(bool, wordWrap);
        QFETCH(QStringList, lines);
        QCOMPARE(ReferenceMetrics::layoutLines(arial(), text, width, wordWrap), lines);
    }

    // Expect: reference widths scale with the size (within the whole-dot rounding of glyph
    // advances at the reference resolution) and Arial 10 pt has the metrics of its
    // metric-compatible face.
    void referenceWidthsScale()
    {
        const QString text = QStringLiteral("The quick brown fox jumps over the lazy dog");
        const double w10 = ReferenceMetrics::textWidth(arial(10), text);
        const double w20 = ReferenceMetrics::textWidth(arial(20), text);
        QVERIFY2(qAbs(w20 - 2 * w10) < 0.005 * w20, qPrintable(QStringLiteral("%1 %2").arg(w10).arg(w20)));
        QVERIFY2(w10 > 190 && w10 < 215, qPrintable(QString::number(w10)));
        // Arial's ascent plus descent is 1.117 em.
        QVERIFY2(qAbs(ReferenceMetrics::lineHeight(arial(10)) - 11.17) < 0.1, qPrintable(QString::number(ReferenceMetrics::lineHeight(arial(10)))));
    }

    // Expect: a filled rectangle lands on the pixels its points say, at any resolution.
    void rectangleLandsWhereItSays()
    {
        PrintedPage page;
        page.size = QSizeF(144, 144);
        page.items << DrawItem::makeRectangle(QRectF(36, 72, 36, 18), PenSpec{0, 0, Qt::NoPen},
                                              BrushSpec{0xff000000, Qt::SolidPattern});
        for (double dpi : {72.0, 96.0, 300.0}) {
            const QImage img = PageExport::renderPage(page, dpi);
            const double s = dpi / 72.0;
            QCOMPARE(img.size(), QSize(qRound(144 * s), qRound(144 * s)));
            const QRect ink = inkBox(img, img.rect());
            QVERIFY2(qAbs(ink.left() - 36 * s) <= 1 && qAbs(ink.top() - 72 * s) <= 1
                         && qAbs(ink.right() + 1 - 72 * s) <= 1 && qAbs(ink.bottom() + 1 - 90 * s) <= 1,
                     qPrintable(QStringLiteral("dpi %1: %2,%3 %4x%5").arg(dpi).arg(ink.x()).arg(ink.y())
                                    .arg(ink.width()).arg(ink.height())));
        }
    }

    void textAligns_data()
    {
        QTest::addColumn<int>("align");
        QTest::addColumn<double>("dpi");
        QTest::newRow("left on screen") << int(TextAlign::Left) << 96.0;
        QTest::newRow("right on screen") << int(TextAlign::Right) << 96.0;
        QTest::newRow("right at print resolution") << int(TextAlign::Right) << 300.0;
        QTest::newRow("centre at print resolution") << int(TextAlign::Center) << 300.0;
    }
    // Expect: the ink of aligned text meets the box edge it is aligned to on every device,
    // and never leaves the box.
    void textAligns()
    {
        QFETCH(int, align);
        QFETCH(double, dpi);
        PrintedPage page;
        page.size = QSizeF(300, 60);
        const QRectF box(20, 10, 200, 20);
        page.items << DrawItem::makeText(box, QStringLiteral("Meeting room"), arial(12), 0xff000000, TextAlign(align));
        const QImage img = PageExport::renderPage(page, dpi);
        const double s = dpi / 72.0;
        const QRect ink = inkBox(img, img.rect());
        QVERIFY(!ink.isEmpty());
        const double tolerance = 2.5 * s;   // side bearings of the first and last glyph
        QVERIFY(ink.left() >= box.left() * s - 1 && ink.right() <= box.right() * s + 1);
        if (TextAlign(align) == TextAlign::Left)
            QVERIFY(qAbs(ink.left() - box.left() * s) <= tolerance);
        else if (TextAlign(align) == TextAlign::Right)
            QVERIFY2(qAbs(ink.right() + 1 - box.right() * s) <= tolerance, qPrintable(QString::number(ink.right())));
        else
            QVERIFY(qAbs((ink.left() + ink.right() + 1) / 2.0 - box.center().x() * s) <= tolerance);
    }

    // Expect: a clipped text draws nothing outside its box; an unclipped one does.
    void textClipsToItsBox()
    {
        for (bool clip : {true, false}) {
            PrintedPage page;
            page.size = QSizeF(200, 40);
            page.items << DrawItem::makeText(QRectF(10, 10, 30, 15), QStringLiteral("WWWWWWWWWW"), arial(), 0xff000000,
                                             TextAlign::Left, clip);
            const QImage img = PageExport::renderPage(page, 144);
            const QRect outside = inkBox(img, QRect(42 * 2, 0, img.width() - 84, img.height()));
            QCOMPARE(outside.isEmpty(), clip);
        }
    }

    // Expect: a PDF has one page per model page with each page's own size, and its text
    // sits where the model puts it with the width the reference metrics measured.
    void pdfMatchesTheModel()
    {
        QTemporaryDir dir;
        PageModel model;
        PrintedPage a4;
        a4.size = QSizeF(595.28, 841.89);
        a4.items << DrawItem::makeText(QRectF(72, 100, 300, 14), QStringLiteral("First page"), arial(), 0xff000000);
        model.appendPage(a4);
        PrintedPage landscape;
        landscape.size = QSizeF(841.89, 595.28);
        const QString text = QStringLiteral("Bookings of room A1");
        landscape.items << DrawItem::makeText(QRectF(144, 200, 300, 14), text, arial(), 0xff000000);
        model.appendPage(landscape);

        const QString file = dir.filePath(QStringLiteral("out.pdf"));
        QString error;
        QVERIFY2(PageExport::writePdf(model, file, &error), qPrintable(error));
        auto doc = Poppler::Document::load(file);
        QVERIFY(doc);
        QCOMPARE(doc->numPages(), 2);
        QVERIFY(qAbs(doc->page(0)->pageSizeF().width() - 595.28) < 0.5);
        QVERIFY(qAbs(doc->page(1)->pageSizeF().width() - 841.89) < 0.5);
        QVERIFY(qAbs(doc->page(1)->pageSizeF().height() - 595.28) < 0.5);

        QRectF words;
        QString found;
        for (const auto &box : doc->page(1)->textList()) {
            found += box->text() + QLatin1Char(' ');
            words |= box->boundingBox();
        }
        QCOMPARE(found.trimmed(), text);
        QVERIFY2(qAbs(words.left() - 144) < 1.0, qPrintable(QString::number(words.left())));
        const double width = ReferenceMetrics::textWidth(arial(), text);
        QVERIFY2(qAbs(words.width() - width) < 0.01 * width + 0.5,
                 qPrintable(QStringLiteral("pdf %1 reference %2").arg(words.width()).arg(width)));
    }

    // Expect: a PDF into a folder that does not exist fails with a message, no file.
    void pdfIntoMissingFolderFails()
    {
        PageModel model;
        QString error;
        QVERIFY(!PageExport::writePdf(model, QStringLiteral("/no/such/folder/out.pdf"), &error));
        QVERIFY(error.contains(QLatin1String("does not exist")));
    }

    // Expect: a report with no pages still gives a readable one-page PDF.
    void emptyModelGivesBlankPdf()
    {
        QTemporaryDir dir;
        PageModel model;
        QString error;
        const QString file = dir.filePath(QStringLiteral("empty.pdf"));
        QVERIFY(PageExport::writePdf(model, file, &error));
        auto doc = Poppler::Document::load(file);
        QVERIFY(doc);
        QCOMPARE(doc->numPages(), 1);
    }

    // Expect: PNG files are written per page with the prefix, numbered from 1.
    void pngsPerPage()
    {
        QTemporaryDir dir;
        PageModel model;
        PrintedPage p;
        p.size = QSizeF(72, 36);
        model.appendPage(p);
        model.appendPage(p);
        QString error;
        QVERIFY(PageExport::writePngs(model, dir.filePath(QStringLiteral("page-")), 100, &error));
        const QImage second(dir.filePath(QStringLiteral("page-2.png")));
        QCOMPARE(second.size(), QSize(100, 50));
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("page-3.png"))));
    }
};

QTEST_MAIN(tst_Paint)
#include "tst_paint.moc"

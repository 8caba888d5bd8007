#include "engine/page/fontfaces.h"
#include "engine/page/pageexport.h"
#include "engine/page/pagemodel.h"
#include "engine/page/pagepainter.h"
#include "engine/page/pdfoutputthread.h"
#include "engine/page/referencemetrics.h"
#include "engine/page/shapedtext.h"

#include "tst_pdftexts.h"

#include <poppler-qt6.h>

#include <QFontInfo>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <QTextLayout>

#include <memory>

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

    // Pages with what painting treats differently: fonts, alignments, clipped and unclipped
    // texts, several lines, backgrounds, a rotated text, graphics, sizes.
    static QList<PrintedPage> variedPages(int count)
    {
        QList<PrintedPage> list;
        for (int i = 0; i < count; ++i) {
            PrintedPage p;
            p.size = i % 3 == 2 ? QSizeF(841.89, 595.28) : QSizeF(595.28, 841.89);
            FontSpec bold = arial(12);
            bold.bold = true;
            p.items << DrawItem::makeText(QRectF(40, 30, 400, 16), QStringLiteral("Bookings page %1").arg(i + 1), bold,
                                          0xff000080, TextAlign::Center);
            for (int row = 0; row < 30; ++row) {
                const QString room = QStringLiteral("Room %1").arg(QChar(u'A' + row % 5));
                p.items << DrawItem::makeText(QRectF(40, 60 + row * 14, 60, 12), room, arial(9), 0xff000000);
                p.items << DrawItem::makeText(QRectF(110, 60 + row * 14, 30, 12), QStringLiteral("%1,50 EUR").arg(row),
                                              arial(9), 0xff000000, TextAlign::Right);
            }
            DrawItem back = DrawItem::makeText(QRectF(40, 500, 200, 40), QStringLiteral("two\nlines"), arial(), 0xff000000,
                                               TextAlign::Left, false);
            back.brush = {0xffffff00, Qt::SolidPattern};
            p.items << back;
            DrawItem rotated = DrawItem::makeText(QRectF(300, 500, 20, 80), QStringLiteral("up"), arial(), 0xff000000);
            rotated.angle = 900;
            rotated.origin = QPointF(302, 578);
            p.items << rotated;
            p.items << DrawItem::makeLine(QLineF(40, 560, 500, 560), PenSpec());
            p.items << DrawItem::makeFrame(QRectF(40, 570, 100, 20), FrameTop | FrameLeft, PenSpec());
            list << p;
        }
        return list;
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

    // Expect: a paragraph far longer than one layout takes at a time breaks exactly as one
    // layout of the whole paragraph on the reference device does.
    void longParagraphBreaksAsOneLayout()
    {
        QString text;
        for (int i = 0; text.size() < 40000; ++i) {
            text += QString(1 + (i * 7) % 11, QChar(u'a' + i % 26)) + (i % 97 == 0 ? QStringLiteral("  ") : QStringLiteral(" "));
            if (i == 3000)
                text += QString(10000, u'v') + u' ';   // a word longer than a piece: whole on its line
        }
        text += QString(300, u'w');
        const double width = 180;
        QTextLayout layout(text, FontFaces::toQFont(arial(), arial().pointSize), ReferenceMetrics::device());
        QTextOption option;
        option.setWrapMode(QTextOption::WordWrap);
        option.setUseDesignMetrics(true);
        layout.setTextOption(option);
        layout.beginLayout();
        QStringList expected;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width * ReferenceMetrics::kDotsPerInch / 72.0);
            QString piece = text.mid(line.textStart(), line.textLength());
            while (piece.endsWith(u' '))
                piece.chop(1);
            expected << piece;
        }
        layout.endLayout();
        QVERIFY(expected.size() > 100);
        QVERIFY(expected.contains(QString(10000, u'v')));
        QCOMPARE(ReferenceMetrics::layoutLines(arial(), text, width, true), expected);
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

    void clippedTextStaysInItsBox_data()
    {
        QTest::addColumn<QRectF>("box");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("align");
        QTest::addColumn<bool>("italic");
        QTest::newRow("too wide, left") << QRectF(60, 20, 40, 16) << "WWWWWWWWWW" << int(TextAlign::Left) << false;
        QTest::newRow("too wide, right") << QRectF(60, 20, 40, 16) << "WWWWWWWWWW" << int(TextAlign::Right) << false;
        QTest::newRow("too wide, centred") << QRectF(60, 20, 40, 16) << "WWWWWWWWWW" << int(TextAlign::Center) << false;
        QTest::newRow("lower than the box") << QRectF(60, 20, 120, 5) << "Agy" << int(TextAlign::Left) << false;
        QTest::newRow("second line below the box") << QRectF(60, 20, 120, 14) << "first\nsecond" << int(TextAlign::Left) << false;
        QTest::newRow("italic leaning out") << QRectF(60, 20, 23, 16) << "ffff" << int(TextAlign::Right) << true;
    }
    // Expect: a clipped text that does not fit its box draws nothing outside it, whichever
    // way it overflows, and still draws inside it.
    void clippedTextStaysInItsBox()
    {
        QFETCH(QRectF, box);
        QFETCH(QString, text);
        QFETCH(int, align);
        QFETCH(bool, italic);
        PrintedPage page;
        page.size = QSizeF(240, 60);
        FontSpec font = arial(12);
        font.italic = italic;
        page.items << DrawItem::makeText(box, text, font, 0xff000000, TextAlign(align), true);
        const QImage img = PageExport::renderPage(page, 144);
        const QRect inside(qFloor(box.left() * 2), qFloor(box.top() * 2), qCeil(box.width() * 2) + 1,
                           qCeil(box.height() * 2) + 1);
        QVERIFY(!inkBox(img, inside).isEmpty());
        QImage outside = img;
        QPainter blank(&outside);
        blank.fillRect(inside, Qt::white);
        blank.end();
        const QRect stray = inkBox(outside, outside.rect());
        QVERIFY2(stray.isEmpty(), qPrintable(QStringLiteral("ink at %1,%2").arg(stray.x()).arg(stray.y())));
    }

    void shapesFollowFontAndResolution_data()
    {
        QTest::addColumn<double>("firstSize");
        QTest::addColumn<bool>("firstBold");
        QTest::addColumn<double>("firstDpi");
        QTest::addColumn<double>("size");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<double>("dpi");
        QTest::newRow("same text, larger font") << 10.0 << false << 144.0 << 20.0 << false << 144.0;
        QTest::newRow("same text, bold") << 12.0 << false << 144.0 << 12.0 << true << 144.0;
        QTest::newRow("same text, other resolution") << 12.0 << false << 300.0 << 12.0 << false << 72.0;
    }
    // Expect: a text painted once in one font and resolution and then in another is as wide
    // as the reference metrics say for the second: shapes kept from the first are not reused.
    void shapesFollowFontAndResolution()
    {
        QFETCH(double, firstSize);
        QFETCH(bool, firstBold);
        QFETCH(double, firstDpi);
        QFETCH(double, size);
        QFETCH(bool, bold);
        QFETCH(double, dpi);
        const QString text = QStringLiteral("Conference room Mozart");
        const auto paint = [&](double pointSize, bool isBold, double atDpi) {
            FontSpec font = arial(pointSize);
            font.bold = isBold;
            PrintedPage page;
            page.size = QSizeF(500, 60);
            page.items << DrawItem::makeText(QRectF(10, 10, 480, 40), text, font, 0xff000000);
            const QImage img = PageExport::renderPage(page, atDpi);
            return std::make_pair(inkBox(img, img.rect()).width() * 72.0 / atDpi, ReferenceMetrics::textWidth(font, text));
        };
        paint(firstSize, firstBold, firstDpi);
        const auto [ink, reference] = paint(size, bold, dpi);
        QVERIFY2(qAbs(ink - reference) < 0.05 * reference + 2,
                 qPrintable(QStringLiteral("ink %1 reference %2").arg(ink).arg(reference)));
    }

    void fractionalSizesPrintAtTheirSize_data()
    {
        QTest::addColumn<double>("size");
        QTest::addColumn<int>("dpi");
        QTest::newRow("9.75 pt (13 px on screen) in a PDF") << 9.75 << 1200;
        QTest::newRow("8.25 pt in a PDF") << 8.25 << 1200;
        QTest::newRow("10.5 pt on a printer") << 10.5 << 600;
        QTest::newRow("whole size") << 12.0 << 1200;
    }
    // Expect: a text in a size that is not a whole number of points is shaped at exactly that
    // size and is as wide as the fill measured it (the font engine's whole-pixel rounding
    // once printed 9.75 pt as 10).
    void fractionalSizesPrintAtTheirSize()
    {
        QFETCH(double, size);
        QFETCH(int, dpi);
        QImage device(1, 1, QImage::Format_ARGB32);
        device.setDotsPerMeterX(qRound(dpi / 0.0254));
        device.setDotsPerMeterY(qRound(dpi / 0.0254));
        const FontSpec font = arial(size);
        const QString text = QStringLiteral("Conference room Mozart, 14:30");
        const ShapedText::Line line = ShapedText::shape(font, text, &device);
        QVERIFY(!line.runs.isEmpty());
        for (const QGlyphRun &run : line.runs)
            QCOMPARE(run.rawFont().pixelSize(), size);
        const double reference = ReferenceMetrics::textWidth(font, text);
        QVERIFY2(qAbs(line.advance - reference) < 0.01 * reference,
                 qPrintable(QStringLiteral("advance %1 reference %2").arg(line.advance).arg(reference)));
    }

    // Expect: the lines kept shaped stay right however many texts a report prints: a text
    // shaped again after thousands of others (a long list's dates and amounts) has the same
    // glyphs and width as the first time, one in constant use stays the same all along,
    // and the same text in another font is shaped for that font.
    void shapedLinesStayRightOverLongReports()
    {
        QImage device(1, 1, QImage::Format_ARGB32);
        device.setDotsPerMeterX(qRound(1200 / 0.0254));
        device.setDotsPerMeterY(qRound(1200 / 0.0254));
        const FontSpec font = arial(9.75);
        const auto glyphsOf = [](const ShapedText::Line &line) {
            QList<quint32> glyphs;
            for (const QGlyphRun &run : line.runs)
                glyphs << run.glyphIndexes();
            return glyphs;
        };
        const QString early = QStringLiteral("Room A1"), header = QStringLiteral("BookDate");
        const ShapedText::Line first = ShapedText::shape(font, early, &device);
        const ShapedText::Line headerFirst = ShapedText::shape(font, header, &device);
        for (int i = 0; i < 5000; ++i) {
            ShapedText::shape(font, QStringLiteral("%1.50").arg(i), &device);
            if (i % 50 == 0)
                QCOMPARE(ShapedText::shape(font, header, &device).advance, headerFirst.advance);
        }
        const ShapedText::Line again = ShapedText::shape(font, early, &device);
        QCOMPARE(glyphsOf(again), glyphsOf(first));
        QCOMPARE(again.advance, first.advance);
        QVERIFY(!again.runs.isEmpty());
        FontSpec bold = font;
        bold.bold = true;
        FontSpec larger = font;
        larger.pointSize = 14;
        QVERIFY(ShapedText::shape(bold, early, &device).advance > first.advance);
        QVERIFY(ShapedText::shape(larger, early, &device).advance > first.advance * 1.3);
        QCOMPARE(ShapedText::shape(font, early, &device).advance, first.advance);
    }

    void outputThreadWritesTheSamePdf_data()
    {
        QTest::addColumn<int>("pages");
        QTest::addColumn<qint64>("budget");
        QTest::newRow("no pages") << 0 << qint64(PageModel::kDefaultMemoryBudget);
        QTest::newRow("one page") << 1 << qint64(PageModel::kDefaultMemoryBudget);
        QTest::newRow("pages spilling while written") << 12 << qint64(2 * 1024);
    }
    // Expect: the output thread, started before the first page and writing pages while they
    // are appended, writes a PDF with the same pages, sizes and texts as the sequential
    // writer does from the finished model.
    void outputThreadWritesTheSamePdf()
    {
        QFETCH(int, pages);
        QFETCH(qint64, budget);
        QTemporaryDir dir;
        const QString overlapped = dir.filePath(QStringLiteral("overlapped.pdf"));
        PageModel model(budget);
        auto output = std::make_unique<PdfOutputThread>(model, overlapped, QStringLiteral("Bookings"));
        for (const PrintedPage &p : variedPages(pages))
            model.appendPage(p);
        model.finish();
        QString error;
        QVERIFY2(output->wait(&error), qPrintable(error));
        QCOMPARE(output->pagesWritten(), pages);

        const QString sequential = dir.filePath(QStringLiteral("sequential.pdf"));
        QVERIFY2(PageExport::writePdf(model, sequential, &error, QStringLiteral("Bookings")), qPrintable(error));
        const QStringList expected = pdfTexts(sequential);
        QCOMPARE(expected.size(), qMax(1, pages));
        QCOMPARE(pdfTexts(overlapped), expected);
    }

    // Expect: the output thread into a folder that does not exist fails with the folder in
    // its message and writes nothing, also while pages keep coming.
    void outputThreadIntoMissingFolderFails()
    {
        PageModel model;
        PdfOutputThread output(model, QStringLiteral("/no/such/folder/out.pdf"));
        for (const PrintedPage &p : variedPages(2))
            model.appendPage(p);
        model.finish();
        QString error;
        QVERIFY(!output.wait(&error));
        QVERIFY2(error.contains(QLatin1String("does not exist")), qPrintable(error));
        QCOMPARE(output.pagesWritten(), 0);
    }

    // Expect: PNGs painted on several threads are the pictures of their own pages.
    void pngsMatchTheirPages()
    {
        QTemporaryDir dir;
        PageModel model;
        const QList<PrintedPage> pages = variedPages(6);
        for (const PrintedPage &p : pages)
            model.appendPage(p);
        QString error;
        QVERIFY2(PageExport::writePngs(model, dir.filePath(QStringLiteral("p")), 36, &error), qPrintable(error));
        for (int i = 0; i < pages.size(); ++i) {
            const QImage written(dir.filePath(QStringLiteral("p%1.png").arg(i + 1)));
            QCOMPARE(written.convertToFormat(QImage::Format_RGB32), PageExport::renderPage(pages[i], 36));
        }
    }

    // Expect: PNGs into a folder that does not exist fail with the first file's name.
    void pngsIntoMissingFolderFail()
    {
        PageModel model;
        for (const PrintedPage &p : variedPages(3))
            model.appendPage(p);
        QString error;
        QVERIFY(!PageExport::writePngs(model, QStringLiteral("/no/such/folder/p"), 36, &error));
        QVERIFY2(error.contains(QLatin1String("p1.png")), qPrintable(error));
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

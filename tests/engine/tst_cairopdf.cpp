#include "engine/page/cairopdfdocument.h"
#include "engine/page/pageexport.h"
#include "engine/page/pagemodel.h"
#include "engine/page/pdffile.h"
#include "engine/page/pdfoutputthread.h"

#include "tst_pdftexts.h"

#include <poppler-qt6.h>

#include <QBuffer>
#include <QFile>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>

#include <memory>

// PDFs written through cairo's PDF surface against Qt's writer: the same words at the same
// places, the same look, fonts embedded as subsets, bookmarks, document information, and
// the same bytes for the same pages.
class tst_CairoPdf : public QObject
{
    Q_OBJECT

private:
    // Chooses a writer for the life of the object.
    struct WriterChoice {
        explicit WriterChoice(PdfFile::Writer writer)
        {
            if (writer == PdfFile::Writer::Qt)
                qputenv("QUILLON_PDF_WRITER", "qt");
            else
                qunsetenv("QUILLON_PDF_WRITER");
        }
        ~WriterChoice() { qunsetenv("QUILLON_PDF_WRITER"); }
    };

    static FontSpec font(double size, bool bold = false, bool italic = false)
    {
        FontSpec f;
        f.pointSize = size;
        f.bold = bold;
        f.italic = italic;
        return f;
    }

    // One page of everything the page model holds.
    static PrintedPage everyKind()
    {
        PrintedPage p;
        p.size = QSizeF(595.28, 841.89);
        p.items << DrawItem::makeText(QRectF(40, 30, 500, 18), QStringLiteral("Bookings of room Mozart"), font(14, true),
                                      0xff000080, TextAlign::Center);
        for (int row = 0; row < 12; ++row) {
            p.items << DrawItem::makeText(QRectF(40, 60 + row * 14, 90, 12), QStringLiteral("2024-03-%1").arg(row + 10),
                                          font(9), 0xff000000);
            p.items << DrawItem::makeText(QRectF(140, 60 + row * 14, 60, 12), QStringLiteral("%1.50").arg(row * 7),
                                          font(9), 0xff000000, TextAlign::Right);
            p.items << DrawItem::makeText(QRectF(220, 60 + row * 14, 120, 12), QStringLiteral("Größe Äpfel ñ œ"),
                                          font(9, false, true), 0xff800000);
        }
        DrawItem lines = DrawItem::makeText(QRectF(360, 60, 180, 40), QStringLiteral("first line\nsecond line"), font(10),
                                            0xff000000, TextAlign::Left, false);
        lines.brush = {0xffffff80, Qt::SolidPattern};
        p.items << lines;
        p.items << DrawItem::makeText(QRectF(360, 110, 40, 14), QStringLiteral("cut off at the box"), font(10), 0xff000000);
        // Beyond the Latin code page: the subset is a CID font then, still searchable.
        p.items << DrawItem::makeText(QRectF(360, 200, 180, 14), QStringLiteral("Привет Ωμέγα 20 € office"), font(10),
                                      0xff000000);
        FontSpec decorated = font(10);
        decorated.underline = true;
        decorated.strikeOut = true;
        p.items << DrawItem::makeText(QRectF(360, 130, 180, 14), QStringLiteral("underlined and struck"), decorated,
                                      0xff000000);
        DrawItem rotated = DrawItem::makeText(QRectF(500, 250, 20, 90), QStringLiteral("upwards"), font(10), 0xff000000);
        rotated.angle = 900;
        rotated.origin = QPointF(502, 338);
        p.items << rotated;
        p.items << DrawItem::makeLine(QLineF(40, 250, 460, 250), PenSpec{0xff000000, 1.5, Qt::SolidLine});
        p.items << DrawItem::makeLine(QLineF(40, 260, 460, 260), PenSpec{0xff0000ff, 1, Qt::DashLine});
        p.items << DrawItem::makeRectangle(QRectF(40, 280, 120, 60), PenSpec{0xff000000, 2, Qt::SolidLine},
                                           BrushSpec{0xffc0e0ff, Qt::SolidPattern});
        p.items << DrawItem::makeEllipse(QRectF(180, 280, 120, 60), PenSpec{0xff008000, 1, Qt::SolidLine},
                                         BrushSpec{0xffffe0c0, Qt::SolidPattern});
        p.items << DrawItem::makePolygon(QPolygonF({QPointF(320, 340), QPointF(380, 280), QPointF(440, 340)}),
                                         PenSpec{0xff000000, 1, Qt::SolidLine}, BrushSpec{0xff40a040, Qt::SolidPattern});
        p.items << DrawItem::makeFrame(QRectF(40, 360, 200, 40), FrameTop | FrameBottom | FrameLeft,
                                       PenSpec{0xff000000, 1, Qt::SolidLine});
        QImage picture(40, 20, QImage::Format_ARGB32);
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        painter.fillRect(QRect(0, 0, 20, 20), Qt::red);
        painter.fillRect(QRect(20, 0, 20, 10), Qt::blue);
        painter.end();
        p.items << DrawItem::makeImage(QRectF(260, 360, 80, 40), picture);
        p.items << DrawItem::makeRichText(
            QRectF(40, 420, 400, 80),
            QStringLiteral("<p><b>Rich</b> text in <span style=\"color:#c00000\">red</span> and <i>italic</i>,"
                           " <u>underlined</u>, <span style=\"background-color:#ffff00\">marked</span>, long enough"
                           " to wrap onto a second line within the box of the item.</p>"));
        return p;
    }

    static QString write(const QList<PrintedPage> &pages, const QString &file, PdfFile::Writer writer,
                         const QList<OutlineEntry> &outline = {})
    {
        const WriterChoice choice(writer);
        PageModel model;
        for (const PrintedPage &p : pages)
            model.appendPage(p);
        QString error;
        PageExport::writePdf(model, file, &error, QStringLiteral("Bookings"), outline);
        return error;
    }

    struct Word {
        QString text;
        QRectF box;
    };
    static QList<Word> words(const QString &file, int page = 0)
    {
        QList<Word> out;
        const auto doc = Poppler::Document::load(file);
        if (!doc)
            return out;
        for (const auto &box : doc->page(page)->textList())
            out << Word{box->text(), box->boundingBox()};
        return out;
    }

    static QImage picture(const QString &file, int page = 0)
    {
        const auto doc = Poppler::Document::load(file);
        if (!doc)
            return QImage();
        doc->setRenderHint(Poppler::Document::Antialiasing);
        return doc->page(page)->renderToImage(100, 100).convertToFormat(QImage::Format_RGB32);
    }

    static QByteArray bytes(const QString &file)
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    static QString outlineTree(const QList<Poppler::OutlineItem> &items)
    {
        QStringList out;
        for (const Poppler::OutlineItem &item : items) {
            QString entry = item.name() + QLatin1Char('@') + QString::number(item.destination()->pageNumber());
            if (!item.children().isEmpty())
                entry += QLatin1Char('[') + outlineTree(item.children()) + QLatin1Char(']');
            out << entry;
        }
        return out.join(QLatin1Char(' '));
    }

private Q_SLOTS:
    void init() { qunsetenv("SOURCE_DATE_EPOCH"); }

    // Expect: every word of every kind of item is found by a reader in the same order and
    // within a quarter point of where Qt's writer puts it (rich text: see below).
    void wordsAtQtsPlaces()
    {
        QTemporaryDir dir;
        const QString cairo = dir.filePath(QStringLiteral("cairo.pdf")), qt = dir.filePath(QStringLiteral("qt.pdf"));
        QCOMPARE(write({everyKind()}, cairo, PdfFile::Writer::Cairo), QString());
        QCOMPARE(write({everyKind()}, qt, PdfFile::Writer::Qt), QString());
        const QList<Word> expected = words(qt), found = words(cairo);
        QVERIFY(expected.size() > 40);
        QCOMPARE(found.size(), expected.size());
        for (int i = 0; i < expected.size(); ++i) {
            QCOMPARE(found[i].text, expected[i].text);
            const QRectF a = found[i].box, b = expected[i].box;
            // Rich text (below 420 pt) is drawn from its layout's own glyph runs; Qt's writer
            // spreads them by up to 0.2 % (its font engine at a whole pixel size).
            const double within = b.top() > 420 ? 0.25 + 0.003 * b.left() : 0.25;
            QVERIFY2(qAbs(a.left() - b.left()) < within && qAbs(a.right() - b.right()) < within
                         && qAbs(a.bottom() - b.bottom()) < 0.25,
                     qPrintable(QStringLiteral("%1: cairo %2,%3-%4 qt %5,%6-%7")
                                    .arg(expected[i].text)
                                    .arg(a.left()).arg(a.bottom()).arg(a.right())
                                    .arg(b.left()).arg(b.bottom()).arg(b.right())));
        }
    }

    // Expect: the page looks as Qt's writer paints it: at 100 dpi no more than 1 % of the
    // pixels differ by more than a quarter of the grey scale (anti-aliased edges of glyphs
    // and shapes placed a fraction of a pixel apart are what differ).
    void looksLikeQtsPage()
    {
        QTemporaryDir dir;
        const QString cairo = dir.filePath(QStringLiteral("cairo.pdf")), qt = dir.filePath(QStringLiteral("qt.pdf"));
        QCOMPARE(write({everyKind()}, cairo, PdfFile::Writer::Cairo), QString());
        QCOMPARE(write({everyKind()}, qt, PdfFile::Writer::Qt), QString());
        const QImage a = picture(cairo), b = picture(qt);
        if (const QString keep = qEnvironmentVariable("QUILLON_TEST_KEEP"); !keep.isEmpty()) {
            a.save(keep + QStringLiteral("/cairo.png"));
            b.save(keep + QStringLiteral("/qt.png"));
        }
        // Qt's writer rounds the paper to whole points (595 x 842 for A4), cairo keeps it
        // exact (595.28 x 841.89): the pictures are compared on the paper both have.
        QVERIFY(qAbs(a.width() - b.width()) <= 1 && qAbs(a.height() - b.height()) <= 1);
        const int width = qMin(a.width(), b.width()), height = qMin(a.height(), b.height());
        qint64 differing = 0, inked = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const int ga = qGray(a.pixel(x, y)), gb = qGray(b.pixel(x, y));
                differing += qAbs(ga - gb) > 64;
                inked += gb < 250;
            }
        const double share = double(differing) / (double(width) * height);
        QVERIFY2(inked > 5000, qPrintable(QString::number(inked)));
        QVERIFY2(share < 0.01, qPrintable(QStringLiteral("%1 % of the pixels differ").arg(share * 100)));
    }

    // Expect: each font is embedded as a subset with a map back to its characters.
    void fontsEmbeddedAsSubsets()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("fonts.pdf"));
        QCOMPARE(write({everyKind()}, file, PdfFile::Writer::Cairo), QString());
        QProcess p;
        p.start(QStringLiteral("pdffonts"), {file});
        QVERIFY(p.waitForFinished(30000));
        const QStringList lines = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QVERIFY2(lines.size() >= 2 + 3, qPrintable(lines.join(QLatin1Char('\n'))));
        for (const QString &line : lines.mid(2)) {
            const QStringList f = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
            QVERIFY2(f.size() >= 5 && f[0].contains(QLatin1Char('+')), qPrintable(line));
            QCOMPARE(f.mid(f.size() - 5, 3), QStringList({"yes", "yes", "yes"}));
        }
    }

    void bookmarksFromTheOutline_data()
    {
        QTest::addColumn<int>("writer");
        QTest::newRow("cairo's own outline") << int(PdfFile::Writer::Cairo);
        QTest::newRow("Qt's writer, outline added afterwards") << int(PdfFile::Writer::Qt);
    }
    // Expect: the outline becomes the bookmarks, nested by level, each on its page; an
    // entry deeper than one below the one before hangs below it all the same.
    void bookmarksFromTheOutline()
    {
        QFETCH(int, writer);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("outline.pdf"));
        const QList<OutlineEntry> outline = {{0, QStringLiteral("A1"), 1, 30},      {1, QStringLiteral("Monday"), 1, 200},
                                             {1, QStringLiteral("Tuesday"), 2, 40}, {0, QStringLiteral("Größe B2"), 3, 30},
                                             {3, QStringLiteral("deep"), 3, 300}};
        QCOMPARE(write({everyKind(), everyKind(), everyKind()}, file, PdfFile::Writer(writer), outline), QString());
        const auto doc = Poppler::Document::load(file);
        QVERIFY(doc);
        QCOMPARE(doc->numPages(), 3);
        QCOMPARE(outlineTree(doc->outline()), QStringLiteral("A1@1[Monday@1 Tuesday@2] Größe B2@3[deep@3]"));
    }

    // Expect: title and creator are the document's; the creation time is SOURCE_DATE_EPOCH
    // when it is set.
    void documentInformation()
    {
        qputenv("SOURCE_DATE_EPOCH", "1700000000");
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("info.pdf"));
        QCOMPARE(write({everyKind()}, file, PdfFile::Writer::Cairo), QString());
        const auto doc = Poppler::Document::load(file);
        QVERIFY(doc);
        QCOMPARE(doc->info(QStringLiteral("Title")), QStringLiteral("Bookings"));
        QCOMPARE(doc->info(QStringLiteral("Creator")), QStringLiteral("Tavora Reporter"));
        QCOMPARE(doc->date(QStringLiteral("CreationDate")).toUTC(), QDateTime::fromSecsSinceEpoch(1700000000, QTimeZone::utc()));
        qunsetenv("SOURCE_DATE_EPOCH");
    }

    // Expect: the same pages give the same bytes, whether written from the finished model
    // or by the output thread while the pages are still coming, and whatever else runs.
    void sameBytesEveryWay()
    {
        qputenv("SOURCE_DATE_EPOCH", "1700000000");
        QTemporaryDir dir;
        QList<PrintedPage> pages;
        for (int i = 0; i < 6; ++i)
            pages << everyKind();
        const QString first = dir.filePath(QStringLiteral("first.pdf")), second = dir.filePath(QStringLiteral("second.pdf"));
        QCOMPARE(write(pages, first, PdfFile::Writer::Cairo), QString());
        QCOMPARE(write(pages, second, PdfFile::Writer::Cairo), QString());
        QVERIFY(!bytes(first).isEmpty());
        QCOMPARE(bytes(second), bytes(first));

        const QString overlapped = dir.filePath(QStringLiteral("overlapped.pdf"));
        PageModel model(4 * 1024);
        auto output = std::make_unique<PdfOutputThread>(model, overlapped, QStringLiteral("Bookings"));
        for (const PrintedPage &p : pages)
            model.appendPage(p);
        model.finish();
        QString error;
        QVERIFY2(output->wait(&error), qPrintable(error));
        QCOMPARE(bytes(overlapped), bytes(first));
        qunsetenv("SOURCE_DATE_EPOCH");
    }

    // Expect: a device that refuses the bytes makes the document fail, not succeed
    // with a cut file.
    void refusedWritesFail()
    {
        QFile full(QStringLiteral("/dev/full"));
        if (!full.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            QSKIP("no /dev/full here");
        CairoPdfDocument document(full, PdfDocumentInfo{});
        for (int i = 0; i < 3; ++i)
            document.add(everyKind());
        QVERIFY(!document.finish());
    }
};

QTEST_MAIN(tst_CairoPdf)
#include "tst_cairopdf.moc"

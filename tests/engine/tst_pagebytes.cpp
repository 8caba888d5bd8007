#include "engine/page/pagemodel.h"

#include <QTest>

#include <cstring>

// The page model's own encoding: what goes in comes out exactly, every field of every
// kind; whatever is cut or damaged is refused without reading past its end.
class tst_PageBytes : public QObject
{
    Q_OBJECT

private:
    static PrintedPage everyKind()
    {
        PrintedPage p;
        p.size = QSizeF(595.28, 841.89);
        FontSpec font;
        font.family = QStringLiteral("DejaVu Sans");
        font.pointSize = 9.75;
        font.italic = true;
        font.strikeOut = true;
        // An odd-length text first, so that the next text lies on an odd byte.
        DrawItem text = DrawItem::makeText(QRectF(-1.5, 2.25, 100.125, 12.75), QStringLiteral("Raum für 12 – ✓"), font,
                                           0x80112233, TextAlign::Right, false);
        text.brush = {0xffffff00, Qt::Dense4Pattern};
        p.items << DrawItem::makeText(QRectF(0, 0, 1, 1), QStringLiteral("odd"), FontSpec(), 0xff000000) << text;
        DrawItem rotated = DrawItem::makeText(QRectF(0, 0, 20, 80), QString(), FontSpec(), 0xff000000);
        rotated.angle = -450;
        rotated.origin = QPointF(2.5, 78.75);
        p.items << rotated;
        p.items << DrawItem::makeLine(QLineF(0.1, 100.2, 595.3, 100.4), PenSpec{0xff00ff00, 0, Qt::DashDotLine});
        p.items << DrawItem::makeRectangle(QRectF(1, 2, -3, 4), PenSpec(), BrushSpec{0xffff0000, Qt::SolidPattern});
        p.items << DrawItem::makeEllipse(QRectF(-0.001, 2, 3, 4), PenSpec{0, 2.5, Qt::NoPen}, BrushSpec());
        QImage img(3, 2, QImage::Format_ARGB32);
        img.fill(qRgba(10, 20, 30, 40));
        img.setPixel(1, 1, qRgba(200, 100, 50, 255));
        DrawItem image = DrawItem::makeImage(QRectF(5, 5, 40, 20), img);
        image.clip = true;
        image.clipRect = QRectF(5, 6, 30, 19);
        p.items << image;
        p.items << DrawItem::makeRichText(QRectF(0, 200, 300, 50), QStringLiteral("<p><b>Rich</b> text</p>"));
        p.items << DrawItem::makeFrame(QRectF(0, 0, 100, 20), FrameTop | FrameLeft, PenSpec{0x80ff0000, 0.75, Qt::DotLine});
        return p;
    }

    static void compareItems(const DrawItem &a, const DrawItem &b)
    {
        QCOMPARE(a.kind, b.kind);
        QCOMPARE(a.rect, b.rect);
        QCOMPARE(a.text, b.text);
        QVERIFY(a.font == b.font);
        QCOMPARE(a.color, b.color);
        QVERIFY(a.brush == b.brush);
        QCOMPARE(a.align, b.align);
        QCOMPARE(a.angle, b.angle);
        QCOMPARE(a.origin, b.origin);
        QCOMPARE(a.sides, b.sides);
        QCOMPARE(a.image, b.image);
        if (a.kind == DrawKind::Line)
            QCOMPARE(a.line, b.line);
        if (a.kind != DrawKind::Text && a.kind != DrawKind::RichText && a.kind != DrawKind::Image)
            QVERIFY(a.pen == b.pen);
        if (a.kind == DrawKind::Image)
            QCOMPARE(a.clipRect, b.clipRect);
        if (a.kind != DrawKind::RichText)   // rich text always clips to its box
            QCOMPARE(a.clip, b.clip);
    }

private Q_SLOTS:
    // Expect: every field the painters read comes back exactly.
    void everyFieldRoundTrips()
    {
        const PrintedPage original = everyKind();
        PrintedPage decoded;
        QVERIFY(PageModel::decode(PageModel::encode(original), decoded));
        QCOMPARE(decoded.size, original.size);
        QCOMPARE(decoded.items.size(), original.items.size());
        for (int i = 0; i < original.items.size(); ++i)
            compareItems(decoded.items[i], original.items[i]);
    }

    // Expect: a page cut anywhere is refused.
    void everyCutIsRefused()
    {
        const QByteArray data = PageModel::encode(everyKind());
        PrintedPage p;
        for (int keep = 0; keep < data.size(); ++keep)
            QVERIFY2(!PageModel::decode(data.left(keep), p), qPrintable(QString::number(keep)));
    }

    // Expect: a text claiming more than the page holds is refused, not read past the end.
    void hugeTextLengthIsRefused()
    {
        PrintedPage one;
        one.items << DrawItem::makeText(QRectF(0, 0, 1, 1), QStringLiteral("abc"), FontSpec(), 0xff000000);
        QByteArray data = PageModel::encode(one);
        // version, width, height, count, kind, rect: then the text's length.
        const int lengthAt = 1 + 8 + 8 + 4 + 1 + 32;
        const quint32 huge = 0x7fffffff;
        std::memcpy(data.data() + lengthAt, &huge, sizeof huge);
        PrintedPage p;
        QVERIFY(!PageModel::decode(data, p));
    }
};

QTEST_MAIN(tst_PageBytes)
#include "tst_pagebytes.moc"

/*
 * Runs the small report in the designer and compares two rectangles for the same element: the one
 * the surface layout gives it and the one the report run produces for it. One test goes the user's
 * way through palette and dialog, the other builds elements in code from a table of kinds and
 * zooms. Both read the layout after the element has taken its text, then run the report through
 * printedBox(), which converts printed positions to surface pixels so that sameBox() can compare
 * them. The data field and the memo without stretching are checked by their design rectangle
 * alone.
 */
#include "smallreportwindow.h"

#include "designer/mainwindow/reportdesignerform.h"
#include "designer/surface/designsurface.h"
#include "dialogdriver.h"
#include "engine/page/pagemodel.h"
#include "programfixture.h"

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>

// Elements that stretch to their text (AutoStretch) are as high on the design page as they
// print, and their band with them, so that the page shows what prints.
class tst_StretchingOnPage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void memoFromThePalette();
    void stretchingElements_data();
    void stretchingElements();
};

namespace {

TQRCustomBand *detailOf(TReportDesignerForm *w)
{
    return qobject_cast<TQRCustomBand *>(w->document()->form()->findComponent(QStringLiteral("DetailBand1")));
}

// The first item of `kind` printed on the first page whose text contains `text`, in
// widget pixels of the surface.
QRectF printedBox(TReportDesignerForm *w, DrawKind kind, const QString &text)
{
    // A failed run, a run without pages or a text that is not found all give an empty rectangle,
    // which sameBox() then reports as a mismatch with the element's real size.
    PageModel pages;
    if (!w->document()->report()->printToPages(pages) || pages.pageCount() < 1)
        return {};
    // Item positions count from the page's corner, so the corner's place on the surface is added
    // unscaled, while the item's own position and size take the zoom: at zoom 200 they double.
    const QPoint corner = w->surface()->layout().pageRect().topLeft();
    const double scale = PageUnits::toDesignPixels(1) * w->surface()->zoom() / 100.0;
    for (const DrawItem &item : pages.page(0).items)
        if (item.kind == kind && item.text.contains(text))
            return QRectF(corner.x() + item.rect.left() * scale, corner.y() + item.rect.top() * scale,
                          item.rect.width() * scale, item.rect.height() * scale);
    return {};
}

QString describe(const QRectF &r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.left()).arg(r.top()).arg(r.width()).arg(r.height());
}

// The layout gives whole pixels and the printed box fractions, so each side may differ by up to
// one pixel; a larger shift or a wrong height fails.
bool sameBox(const QRectF &shown, const QRectF &printed)
{
    return qAbs(shown.left() - printed.left()) <= 1 && qAbs(shown.top() - printed.top()) <= 1 &&
           qAbs(shown.width() - printed.width()) <= 1 && qAbs(shown.height() - printed.height()) <= 1;
}

} // namespace

// Expect: a memo put on the detail band from the palette, given five lines and
// "Autostretch height" in its dialog, shows all five on the page as high as it prints, its
// band grown round it as the printed band is.
void tst_StretchingOnPage::memoFromThePalette()
{
    ProgramFixture program;
    REQUIRE_PROGRAM(program);
    TReportDesignerForm *w = OpenSmallReportWindow(program);
    QVERIFY(QTest::qWaitForWindowExposed(w));
    TQRCustomBand *detail = detailOf(w);
    // Taken before the memo exists, as the measure for the band's growth at the end.
    const double bandHeight = detail->designRect().height();

    QTest::mouseClick(w->findChild<QToolButton *>(QStringLiteral("MemoSpeedButton")), Qt::LeftButton);
    const QString lines = QStringLiteral("Room A1\nFirst floor\nTwelve seats\nProjector\nWhiteboard");
    // Set up before the click on the surface, because the dialog that click opens has to find its
    // answer waiting. The text goes into whichever of the two editor classes bears the name
    // LinesMemo.
    whenModal([&lines](QDialog *d) {
        if (auto *edit = d->findChild<QPlainTextEdit *>(QStringLiteral("LinesMemo")))
            edit->setPlainText(lines);
        else if (auto *rich = d->findChild<QTextEdit *>(QStringLiteral("LinesMemo")))
            rich->setPlainText(lines);
        if (auto *stretch = d->findChild<QCheckBox *>(QStringLiteral("AutoStretchCheckBox")))
            stretch->setChecked(true);
        d->findChild<QPushButton *>(QStringLiteral("OKBtn"))->click();
    });
    QTest::mouseClick(w->surface(), Qt::LeftButton, {}, w->surface()->layout().rectOf(detail).topLeft() + QPoint(600, 4));
    QTRY_VERIFY(w->designer()->FirstSelected() != nullptr);
    auto *memo = qobject_cast<TVARazeraMemo *>(w->designer()->FirstSelected());
    QVERIFY(memo);
    QVERIFY(memo->autoStretch());
    QCOMPARE(memo->lines()->lines().size(), 5);

    const QRect shown = w->surface()->layout().rectOf(memo);
    // Looks for the last of the five lines, so a printed text cut off before it would not be
    // found.
    const QRectF printed = printedBox(w, DrawKind::Text, QStringLiteral("Whiteboard"));
    QVERIFY2(sameBox(shown, printed), qPrintable(QStringLiteral("shown %1, printed %2").arg(describe(shown), describe(printed))));
    // Agreement with the print is not enough, as both boxes could be too low together; the memo
    // must also exceed 4 * 17 = 68 design pixels.
    QVERIFY2(memo->designRect().height() > 4 * 17, qPrintable(QString::number(memo->designRect().height())));
    QVERIFY(detail->designRect().height() > bandHeight);
    QVERIFY(w->surface()->layout().rectOf(detail).bottom() >= shown.bottom());
}

void tst_StretchingOnPage::stretchingElements_data()
{
    // The kind picks the branch in stretchingElements(): "memo" and "plain" differ only in
    // AutoStretch, and any name other than these and "rich" builds the data field.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("zoom");
    QTest::newRow("memo, zoom 100") << "memo" << 100;
    QTest::newRow("memo, zoom 200") << "memo" << 200;
    QTest::newRow("rich text, zoom 100") << "rich" << 100;
    QTest::newRow("rich text, zoom 200") << "rich" << 200;
    QTest::newRow("data field, word wrapped") << "field" << 100;
    QTest::newRow("memo without AutoStretch") << "plain" << 100;
}

// Expect: a stretching memo or rich text is shown in the box it prints in; a narrow data
// field grows to its wrapped design text; without AutoStretch an element keeps its height
// (and prints clipped to it).
void tst_StretchingOnPage::stretchingElements()
{
    QFETCH(QString, kind);
    QFETCH(int, zoom);
    ProgramFixture program;
    REQUIRE_PROGRAM(program);
    TReportDesignerForm *w = OpenSmallReportWindow(program);
    w->surface()->setZoom(zoom);
    Form *form = w->document()->form();
    TQRCustomBand *detail = detailOf(w);
    // In design pixels, which the zoom leaves alone; the width of 120 must survive stretching at
    // zoom 200 too.
    const QRectF own(560, 4, 120, 17);
    const QString text = QStringLiteral("North wing\nSecond floor\nNext to the stairs");
    TQRPrintable *element = nullptr;
    DrawKind printedKind = DrawKind::Text;
    if (kind == "memo" || kind == "plain") {
        auto *memo = new TVARazeraMemo(form);
        memo->setName(QStringLiteral("Memo1"));
        memo->setParentPanel(detail);
        memo->setAutoSize(false);
        memo->setDesignRect(own);
        memo->lines()->setLines(text.split(u'\n'));
        memo->setAutoStretch(kind == "memo");
        element = memo;
    } else if (kind == "rich") {
        auto *rich = new TVARazeraRichtext(form);
        rich->setName(QStringLiteral("Richtext1"));
        rich->setParentPanel(detail);
        rich->setDesignRect(own);
        rich->setPlainText(text);
        rich->setAutoStretch(true);
        element = rich;
        printedKind = DrawKind::RichText;
    } else {
        auto *field = new TVARazeraDBText(form);
        field->setName(QStringLiteral("DBText1"));
        field->setParentPanel(detail);
        field->setAutoSize(false);
        // The 19 characters of the field name do not fit a width of 40 on one row, so wrapping
        // must bring the height from 17 to at least 34 with the width unchanged. This branch ends
        // without a printed comparison.
        field->setDesignRect(QRectF(560, 4, 40, 17));
        field->setWordWrap(true);
        field->setDataField(QStringLiteral("Room floor and wing"));
        field->setAutoStretch(true);
        QCoreApplication::processEvents();
        QVERIFY2(field->designRect().height() >= 2 * 17, qPrintable(describe(field->designRect())));
        QCOMPARE(field->designRect().width(), 40.0);
        return;
    }
    // Lets pending events run first, so that a height adjusted through the event loop is settled
    // before it is read.
    QCoreApplication::processEvents();
    if (kind == "plain") {
        QCOMPARE(element->designRect(), own);
        return;
    }
    // Three lines must lift the height from 17 to at least 40; without this check two boxes both
    // left at 17 would agree and pass.
    QVERIFY2(element->designRect().height() >= 40, qPrintable(describe(element->designRect())));
    QCOMPARE(element->designRect().width(), own.width());
    const QRect shown = w->surface()->layout().rectOf(element);
    const QRectF printed = printedBox(w, printedKind, QStringLiteral("Next to the stairs"));
    QVERIFY2(sameBox(shown, printed), qPrintable(QStringLiteral("shown %1, printed %2").arg(describe(shown), describe(printed))));
    QVERIFY(w->surface()->layout().rectOf(detail).bottom() >= shown.bottom());

}

QTEST_MAIN(tst_StretchingOnPage)
#include "tst_stretchingonpage.moc"

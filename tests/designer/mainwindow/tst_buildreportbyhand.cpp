/*
 * Drives the designer window through one user's work and compares the screen with the print. The
 * journey is handed to a polling timer before the program opens the window, so it runs from the
 * event loop while DataModule1Create is under way, not in the order the lines of the test suggest.
 * Helpers send real mouse and drag events to the surface and answer the dialogs these open. Every
 * expectation in the journey goes into a shared list of failures, which the test judges once the
 * window is closed and the module is gone.
 */
#include "designerfixture.h"

#include "app/config.h"
#include "core/propertyaccess.h"
#include "app/datamodule.h"
#include "app/designerlaunch.h"
#include "data/datasource.h"
#include "data/demodatabase.h"
#include "data/field.h"
#include "data/table.h"
#include "designer/engine/qrepdesigner.h"
#include "designer/mainwindow/datafieldwindow.h"
#include "designer/mainwindow/designerreport.h"
#include "designer/mainwindow/reportdesignerform.h"
#include "designer/surface/designsurface.h"
#include "engine/page/pagemodel.h"
#include "engine/preview/previewwindow.h"
#include "engine/reportpage.h"
#include "dialogdriver.h"
#include "platform/scripteduserinteraction.h"
#include "programfixture.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDropEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <memory>

// A report built by hand in the program as it starts: on a blank report the user puts a
// title, a column header, a detail and a page footer band from the palette, a label from
// the palette, data fields dragged from the data-field window (one with its label, Ctrl
// held), aligns them and previews. What the preview prints lies where the page showed it.
class tst_BuildReportByHand : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The launcher is static and would outlast the row that set it. QtTest calls this after each
    // row, a failed one too, so the next row starts without the launcher of a program that no
    // longer exists.
    void cleanup() { TDataModule1::setDesignerLauncher(nullptr); }
    void listReport_data();
    void listReport();

};

namespace {

// Runs `journey` on the designer window once it is open and the program's own first
// question (the report wizard a new report offers) is declined; then closes it.
void inDesigner(const std::function<void(TReportDesignerForm &)> &journey)
{
    // On the heap because this function returns before the window exists. For the same reason the
    // lambda holds copies of the pointer and of the journey.
    auto *poll = new QTimer;
    poll->setInterval(20);
    QObject::connect(poll, &QTimer::timeout, [poll, journey] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            auto *designer = qobject_cast<TReportDesignerForm *>(w);
            if (!designer || !designer->isVisible())
                continue;
            // One dialog is rejected per tick, then the search starts afresh on the next. The
            // journey therefore begins only on a tick that finds the designer visible and no modal
            // dialog open.
            if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
                dialog->reject();
                return;
            }
            // Stopped before the journey, which runs event loops of its own: a further tick in
            // there would start the journey a second time. deleteLater is used because the timer
            // is still emitting its own signal.
            poll->stop();
            poll->deleteLater();
            journey(*designer);
            // The journey has edited the report; with the flag cleared the window closes as one
            // without changes.
            designer->document()->setModified(false);
            designer->close();
            return;
        }
    });
    // A limit of 60 seconds for a journey that hangs: designer windows still open by then are
    // closed. The lambda captures nothing and looks the windows up when it fires, so it does not
    // depend on the poll timer.
    QTimer::singleShot(60000, [] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<TReportDesignerForm *>(w))
                w->close();
    });
    poll->start();
}

QToolButton *paletteButton(TReportDesignerForm &w, const char *name)
{
    return w.findChild<QToolButton *>(QString::fromLatin1(name));
}

// Clicks the button instead of calling accept(), so that whatever the dialog does on OK runs as
// for a user. Without a button of that object name the dialog stays open.
void clickOkOf(QDialog *d)
{
    if (auto *ok = d->findChild<QPushButton *>(QStringLiteral("OKBtn")))
        ok->click();
}

// Palette "band", a click on the page, the band dialog: type from its list, OK.
void addBand(TReportDesignerForm &w, int typeIndex)
{
    QTest::mouseClick(paletteButton(w, "BandSpeedButton"), Qt::LeftButton);
    // The answer is prepared before the click on the page, because a modal dialog holds up the
    // code after that click until it is closed.
    whenModal([typeIndex](QDialog *d) {
        if (auto *type = d->findChild<QComboBox *>(QStringLiteral("TypeComboBox")))
            type->setCurrentIndex(typeIndex);
        clickOkOf(d);
    });
    const QRect page = w.surface()->layout().pageRect();
    QTest::mouseClick(w.surface(), Qt::LeftButton, {}, page.center());
}

// Palette "label", a click at `at` on the band, the label dialog: the caption, OK.
void addLabel(TReportDesignerForm &w, TQRCustomBand *band, const QPoint &at, const QString &caption)
{
    QTest::mouseClick(paletteButton(w, "LabelSpeedButton"), Qt::LeftButton);
    whenModal([caption](QDialog *d) {
        if (auto *edit = d->findChild<QLineEdit *>(QStringLiteral("CaptionEdit")))
            edit->setText(caption);
        clickOkOf(d);
    });
    // The offset is in surface pixels from the band's corner, so callers scale it: 10 * zoom / 100
    // is 10 at zoom 100 and 20 at zoom 200.
    QTest::mouseClick(w.surface(), Qt::LeftButton, {}, w.surface()->layout().rectOf(band).topLeft() + at);
}

// The line of the data-field window that stands for `fieldName`, dragged and dropped at
// `at` on the band (Ctrl held with `withLabel`), as the list's own drag carries it.
bool dragField(TReportDesignerForm &w, const QString &fieldName, TQRCustomBand *band, const QPoint &at, bool withLabel)
{
    QListWidget *list = w.datafieldWindow()->list();
    // Entry i belongs to line i of the list, which is why the index found here serves as the model
    // row. An entry may be null, so it is tested before its name is read.
    const QList<TField *> fields = w.designer()->datafieldLineFields();
    int row = -1;
    for (int i = 0; i < fields.size(); ++i)
        if (fields.at(i) && fields.at(i)->fieldName() == fieldName)
            row = i;
    if (row < 0)
        return false;
    // mimeData() hands over ownership, while the drag events only borrow the pointer. The data has
    // to live until the drop has been handled.
    std::unique_ptr<QMimeData> data(list->model()->mimeData({list->model()->index(row, 0)}));
    const QPoint pos = w.surface()->layout().rectOf(band).topLeft() + at;
    const Qt::KeyboardModifiers keys = withLabel ? Qt::ControlModifier : Qt::NoModifier;
    QDragEnterEvent enter(pos, Qt::CopyAction, data.get(), Qt::LeftButton, keys);
    QCoreApplication::sendEvent(w.surface(), &enter);
    QDragMoveEvent move(pos, Qt::CopyAction, data.get(), Qt::LeftButton, keys);
    QCoreApplication::sendEvent(w.surface(), &move);
    // As in a real drag, no drop follows a move that the target refused. sendEvent returns after
    // delivery, so the answer can be read at once.
    if (!move.isAccepted())
        return false;
    QDropEvent drop(QPointF(pos), Qt::CopyAction, data.get(), Qt::LeftButton, keys);
    QCoreApplication::sendEvent(w.surface(), &drop);
    return drop.isAccepted();
}

TQRCustomBand *bandOfType(TReportDesignerForm &w, QR::TQRBandType type)
{
    return w.document()->report()->bandOfType(type);
}

} // namespace

void tst_BuildReportByHand::listReport_data()
{
    QTest::addColumn<int>("zoom");
    QTest::addColumn<bool>("landscape");
    QTest::newRow("zoom 100, portrait") << 100 << false;
    QTest::newRow("zoom 200, landscape") << 200 << true;
}

// Expect: the four bands stack in print order between the margins, the dragged fields
// land where they were dropped (the one with Ctrl with its label to its left), Align top
// lines them up, and the preview's first page has every element where the page showed it.
void tst_BuildReportByHand::listReport()
{
    QFETCH(int, zoom);
    QFETCH(bool, landscape);
    ProgramFixture program(ProgramFolderContents().withDemo(6, 1, 1));
    REQUIRE_PROGRAM(program);
    ScriptedUserInteraction &ui = *program.ui();
    // QFAIL returns from this lambda only: an unexpected question marks the row as failed, but the
    // journey goes on.
    ui.setFailureHandler([](const QString &why) { QFAIL(qPrintable(why)); });
    QTemporaryDir recovery;
    InstallDesignerLauncher(program.program(), QString(), recovery.path());
    auto module = std::make_unique<TDataModule1>();
    module->setUserNameSource([] { return QStringLiteral("mrossi"); });

    QStringList failures;
    // QVERIFY inside the journey would leave just the lambda it stands in. Collecting the texts
    // lets later checks still run and reports them together.
    const auto check = [&failures](bool ok, const QString &what) {
        if (!ok)
            failures << what;
    };
    // Captures by reference, so the journey must be over before this function's locals go; the
    // launch further down has to return first.
    inDesigner([&](TReportDesignerForm &w) {
        w.surface()->setZoom(zoom);
        if (landscape)   // as Report options sets it
            w.document()->report()->page()->setOrientation(QR::poLandscape);
        // A table of the report, as the datasets dialog leaves it.
        Form *form = w.document()->form();
        auto *table = new TDBISAMTable(form);
        table->setName(QStringLiteral("Bookings"));
        table->setDatabaseName(program.dataLocation());
        table->setTableName(QStringLiteral("bookings.DAT"));
        table->open();
        auto *source = new TDataSource(form);
        source->setName(QStringLiteral("BookingsSource"));
        source->setDataSet(table);
        w.document()->report()->setDataSet(table);
        // The table was made in code, so the window is told to read the fields, after the table is
        // open and linked to the report.
        w.designer()->RefreshDatafieldWindow();
        check(w.datafieldWindow()->isVisible(), "the data-field window shows the table's fields");
        check(w.datafieldWindow()->list()->count() > 3, "the data-field window lists the fields");

        addBand(w, 7);   // page footer first: the stack puts it last anyway
        addBand(w, 0);   // title
        addBand(w, 3);   // detail
        addBand(w, 2);   // column header
        TQRCustomBand *title = bandOfType(w, QR::rbTitle);
        TQRCustomBand *header = bandOfType(w, QR::rbColumnHeader);
        TQRCustomBand *detail = bandOfType(w, QR::rbDetail);
        TQRCustomBand *footer = bandOfType(w, QR::rbPageFooter);
        // The code below dereferences all four. Returning early still lets inDesigner close the
        // window.
        if (!title || !header || !detail || !footer) {
            failures << "four bands from the palette";
            return;
        }
        const SurfaceLayout &layout = w.surface()->layout();
        check(layout.rectOf(title).topLeft() == layout.marginRect().topLeft(), "the title at the top margin");
        // QRect::bottom() is the last row inside the rectangle: a band with top 100 and height 50
        // has bottom 149, and the next one starts at 150.
        check(layout.rectOf(header).top() == layout.rectOf(title).bottom() + 1, "the column header below the title");
        check(layout.rectOf(detail).top() == layout.rectOf(header).bottom() + 1, "the detail below the column header");
        check(layout.rectOf(footer).top() == layout.rectOf(detail).bottom() + 1, "the page footer last");
        check(qAbs(layout.rectOf(detail).width() - layout.marginRect().width()) <= 1,
              "the detail as wide as the printable page");
        // Measured in design pixels, so the same limits hold at both zooms.
        check(detail->designRect().height() >= 18 && detail->designRect().height() <= 30,
              "a new band holds a line of the report's font");

        addLabel(w, title, QPoint(10 * zoom / 100, 2), QStringLiteral("Bookings by room"));
        addLabel(w, header, QPoint(10 * zoom / 100, 2), QStringLiteral("Room"));
        check(dragField(w, QStringLiteral("Room"), detail, QPoint(10 * zoom / 100, 2), false), "Room dropped");
        // The dropped field is picked up through the selection, so this must come before the next
        // drop, which selects other elements.
        auto *room = qobject_cast<TQRModelObject *>(w.designer()->FirstSelected());
        check(dragField(w, QStringLiteral("BookDate"), detail, QPoint(300 * zoom / 100, 3), true), "BookDate dropped with Ctrl");
        const QList<TQRModelObject *> dropped = w.designer()->SelectionList();
        check(dropped.size() == 2, "the field and its label are selected");
        if (!room || dropped.size() != 2) {
            failures << "the dropped elements";
            return;
        }
        // The selection lists the field first and its label second; the checks on DataField and
        // Caption confirm that order.
        TQRModelObject *date = dropped.at(0);
        TQRModelObject *dateLabel = dropped.at(1);
        check(GetStrProperty(date, QStringLiteral("DataField")) == QLatin1String("BookDate"), "the field is BookDate");
        check(date->left() == 300 * zoom / 100, "the field lies at the drop point");
        check(dateLabel->left() + dateLabel->width() < date->left(), "its label lies to its left");
        check(GetStrProperty(dateLabel, QStringLiteral("Caption")).contains(QStringLiteral("BookDate"), Qt::CaseInsensitive),
              "the label shows the field's display label");

        // Passing true starts a new selection, false adds to it. The fields were dropped at
        // heights 2 and 3, so their tops need not agree beforehand.
        w.designer()->SelectComponent(true, room);
        w.designer()->SelectComponent(false, date);
        w.findChild<QAction *>(QStringLiteral("AlignTopMI"))->trigger();
        check(date->top() == room->top(), QStringLiteral("Align top lines the fields up (%1, %2; %3 selected, %4)")
                                              .arg(room->top()).arg(date->top()).arg(w.designer()->SelectionList().size())
                                              .arg(w.findChild<QAction *>(QStringLiteral("AlignTopMI"))->isEnabled()));

        w.findChild<QAction *>(QStringLiteral("Preview1"))->trigger();
        PreviewWindow *preview = nullptr;
        // Waits in steps of 10 ms, up to 500 times, so about five seconds, and ends as soon as a
        // visible preview is found.
        for (int i = 0; i < 500 && !preview; ++i) {
            for (QWidget *top : QApplication::topLevelWidgets())
                if (auto *p = qobject_cast<PreviewWindow *>(top); p && p->isVisible())
                    preview = p;
            QTest::qWait(10);
        }
        if (!preview) {
            failures << "the preview opens";
            return;
        }
        // The preview can be visible while its pages are still being made, so page 0 is read only
        // after this second wait.
        for (int i = 0; i < 500 && preview->filling(); ++i)
            QTest::qWait(10);
        const PrintedPage first = preview->pages()->page(0);
        // Turns page units into surface pixels: first to design pixels, then by the zoom, which
        // doubles them at 200. Adding the page's corner gives positions comparable with rectOf.
        const double scale = PageUnits::toDesignPixels(1) * zoom / 100.0;
        const QPoint corner = layout.pageRect().topLeft();
        for (TQRModelObject *e : {qobject_cast<TQRModelObject *>(form->findComponent(QStringLiteral("VARazeraLabel1"))),
                                  qobject_cast<TQRModelObject *>(form->findComponent(QStringLiteral("VARazeraLabel2"))),
                                  room, date, dateLabel}) {
            if (!e)
                continue;
            const QRect shown = layout.rectOf(e);
            bool found = false;
            for (const DrawItem &item : first.items) {
                const QRectF at(corner.x() + item.rect.left() * scale, corner.y() + item.rect.top() * scale,
                                item.rect.width() * scale, item.rect.height() * scale);
                // An element matches by place alone: left, top and height, each within one pixel
                // to allow for rounding. The width is not compared.
                if (item.kind == DrawKind::Text && qAbs(at.left() - shown.left()) <= 1 && qAbs(at.top() - shown.top()) <= 1 &&
                    qAbs(at.height() - shown.height()) <= 1)
                    found = true;
            }
            check(found, QStringLiteral("%1 prints where the page shows it (%2,%3)").arg(e->name()).arg(shown.left()).arg(shown.top()));
        }
        saveScreenshot(&w, QStringLiteral("buildreportbyhand-%1").arg(zoom));
        preview->close();
    });
    QVERIFY(module->DataModule1Create());
    module.reset();
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QStringLiteral("; "))));
}

QTEST_MAIN(tst_BuildReportByHand)
#include "tst_buildreportbyhand.moc"

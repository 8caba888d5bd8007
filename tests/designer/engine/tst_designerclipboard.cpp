#include "designerfixture.h"

#include "designer/engine/componentclipboard.h"

#include "core/stream/componentwriter.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>

// Copy, cut and paste of elements, text and pictures, and clipboards that only look like ours.
class tst_DesignerClipboard : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { registerProgramClasses(); }
    void init()
    {
        ComponentClipboard::clearProcessCopy();
        QGuiApplication::clipboard()->clear();
    }
    void pasteIntoBandOrReport_data();
    void pasteIntoBandOrReport();
    void copyThatStartedWithABand();
    void pasteComesIntoSight();
    void anotherDesignerPastes();
    void pasteText_data();
    void pasteText();
    void pastePicture();
    void unusableClipboard_data();
    void unusableClipboard();
    void hostMayRefuseACopy();
};

void tst_DesignerClipboard::pasteIntoBandOrReport_data()
{
    QTest::addColumn<QString>("selectedBeforePaste");
    QTest::addColumn<QString>("container");
    QTest::newRow("an element of another band: that band") << "X" << "Second";
    QTest::newRow("a band: the band itself") << "Second" << "Second";
    QTest::newRow("nothing: the report") << "" << "QuickReport";
}

// Expect: the copies land in the band of the first selected element (or the band selected,
// or the report), names in use are cleared, GroupID is 0, the copies are selected, and the
// report is modified with an undo step.
void tst_DesignerClipboard::pasteIntoBandOrReport()
{
    QFETCH(QString, selectedBeforePaste);
    QFETCH(QString, container);
    DesignerForm f;
    auto *first = f.band("First", 0, 100);
    auto *second = f.band("Second", 100, 100);
    auto *a = f.label(first, "A", QRect(10, 10, 30, 10));
    a->setGroupId(2);
    a->setAutoSize(false);
    a->setCaption("copied");
    f.label(second, "X", QRect(50, 50, 30, 10));
    f.designer->SelectComponent(true, a);
    f.designer->CopyToClipboard();
    QVERIFY(f.designer->commandEnabled(DesignerCommand::PasteFromClipboard));
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("{QRDComp}"));
    f.designer->SelectComponent(true, qobject_cast<TQRModelObject *>(f.form.findComponent(selectedBeforePaste)));
    f.designer->SetModified(false);
    const int before = f.form.componentCount();
    f.designer->PasteFromClipboard();
    QCOMPARE(f.form.componentCount(), before + 1);
    auto *copy = qobject_cast<TVARazeraLabel *>(f.designer->FirstSelected());
    QVERIFY(copy && copy != a);
    QCOMPARE(f.designer->SelectionList().size(), 1);
    QCOMPARE(copy->parentPanel()->name(), container);
    QCOMPARE(copy->name(), QString());
    QCOMPARE(copy->groupId(), 0);
    QCOMPARE(copy->caption(), QString("copied"));
    QCOMPARE(f.geometry(copy), QString("10,10 30x10"));
    QVERIFY(f.designer->modified());
    f.designer->Undo();
    QCOMPARE(f.form.componentCount(), before);
    Q_UNUSED(second);
}

// Expect: a copy that began with a band pastes onto the report whatever is selected, with
// the band's elements inside it; a name no longer in use is kept.
void tst_DesignerClipboard::copyThatStartedWithABand()
{
    DesignerForm f;
    auto *first = f.band("First", 0, 100);
    auto *second = f.band("Second", 100, 100);
    f.label(first, "A", QRect(10, 10, 30, 10));
    auto *x = f.label(second, "X", QRect(50, 50, 30, 10));
    f.designer->SelectComponent(true, first);
    f.questions.answerMessage(UserInteraction::Answer::Ok);
    f.designer->CutToClipboard();
    QVERIFY(!f.form.findComponent("First"));
    f.designer->SelectComponent(true, x);
    f.designer->PasteFromClipboard();
    auto *band = qobject_cast<TVARazeraBand *>(f.form.findComponent("First"));
    QVERIFY(band);
    QCOMPARE(band->parentPanel(), f.report);
    QCOMPARE(f.designer->FirstSelected(), band);
    QCOMPARE(band->children().size(), 1);
    QCOMPARE(band->children().first()->name(), QString("A"));
}

// Expect: a selection frame that would stick out below or right of its new band is moved
// to Top 5 (Left 5).
void tst_DesignerClipboard::pasteComesIntoSight()
{
    DesignerForm f;
    f.usePlainPage();
    auto *tall = f.band("Tall", 0, 200);
    auto *low = f.band("Low", 200, 40);
    auto *a = f.label(tall, "A", QRect(580, 150, 40, 10));
    auto *target = f.label(low, "Target", QRect(0, 0, 10, 10));
    f.designer->SelectComponent(true, a);
    f.designer->CopyToClipboard();
    f.designer->SelectComponent(true, target);
    f.designer->PasteFromClipboard();
    QCOMPARE(f.geometry(f.designer->FirstSelected()), QString("7,7 40x10"));
}

// Expect: the stream travels with the clipboard, so a designer that did not copy (another
// process, here one without the process copy) pastes it.
void tst_DesignerClipboard::anotherDesignerPastes()
{
    DesignerForm source;
    source.label(source.band("Detail", 0), "A", QRect(10, 10, 30, 10))->setCaption("travelled");
    source.designer->SelectComponent(true, qobject_cast<TQRModelObject *>(source.form.findComponent("A")));
    source.designer->CopyToClipboard();
    ComponentClipboard::clearProcessCopy();

    DesignerForm target;
    target.band("Detail", 0);
    target.designer->PasteFromClipboard();
    auto *copy = qobject_cast<TVARazeraLabel *>(target.form.findComponent("A"));
    QVERIFY(copy);
    QCOMPARE(copy->caption(), QString("travelled"));
}

void tst_DesignerClipboard::pasteText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("className");
    QTest::addColumn<int>("width");   // 0: sized by its text
    QTest::addColumn<int>("height");
    QTest::addColumn<QStringList>("content");
    QTest::newRow("two lines: a memo 150 x 60") << "first line\r\nsecond line" << "TVARazeraMemo" << 150 << 60
                                                << QStringList{"first line", "second line"};
    QTest::newRow("one word: a label of height 20") << "Total" << "TVARazeraLabel" << 0 << 20 << QStringList{"Total"};
}

// Expect: text becomes a memo or a label at the container's top left, selected; the report
// is modified (with an undo step), so closing asks before dropping it.
void tst_DesignerClipboard::pasteText()
{
    QFETCH(QString, text);
    QFETCH(QString, className);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(QStringList, content);
    DesignerForm f;
    auto *detail = f.band("Detail", 0);
    f.designer->SelectComponent(true, detail);
    QGuiApplication::clipboard()->setText(text);
    f.designer->PasteFromClipboard();
    TQRModelObject *e = f.designer->FirstSelected();
    QVERIFY(e);
    QCOMPARE(e->className(), className);
    QCOMPARE(e->parentPanel(), detail);
    QCOMPARE(e->left(), 0);
    QCOMPARE(e->top(), 0);
    QCOMPARE(e->height(), height);
    if (width)
        QCOMPARE(e->width(), width);
    if (auto *memo = qobject_cast<TVARazeraMemo *>(e))
        QCOMPARE(memo->lines()->lines(), content);
    if (auto *label = qobject_cast<TVARazeraLabel *>(e))
        QCOMPARE(label->caption(), content.first());
    QVERIFY(f.designer->modified());
    QVERIFY(f.designer->canUndo());
}

// Expect: a picture becomes an image no larger than its band.
void tst_DesignerClipboard::pastePicture()
{
    DesignerForm f;
    auto *detail = f.band("Detail", 0, 30);
    f.designer->SelectComponent(true, detail);
    QImage picture(100, 100, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QGuiApplication::clipboard()->setImage(picture);
    f.designer->PasteFromClipboard();
    auto *image = qobject_cast<TVARazeraImage *>(f.designer->FirstSelected());
    QVERIFY(image);
    QVERIFY(image->height() <= 30);
    QVERIFY(!image->picture()->isEmpty());
    QVERIFY(f.designer->modified());
}

void tst_DesignerClipboard::unusableClipboard_data()
{
    QTest::addColumn<QByteArray>("ours");   // what our type carries; empty: the marker alone
    QTest::newRow("the marker without any copy") << QByteArray();
    QTest::newRow("a damaged stream") << QByteArray("\0TPF0\x0cTVARazer", 13);
    QTest::newRow("a stream of something that is not an element") << QByteArray("foreign");
}

// Expect: nothing is pasted, the report is not marked and has no undo step, and the user
// is told the clipboard holds nothing to paste.
void tst_DesignerClipboard::unusableClipboard()
{
    QFETCH(QByteArray, ours);
    DesignerForm f;
    auto *detail = f.band("Detail", 0);
    if (ours == "foreign") {
        TDataSource *source = f.dataSource();
        ours = QByteArray(1, '\0') + writeComponentStream(source, &f.form);
    }
    auto *data = new QMimeData;
    data->setText("{QRDComp}");
    if (!ours.isEmpty())
        data->setData(ComponentClipboard::kMimeType, ours);
    QGuiApplication::clipboard()->setMimeData(data);
    f.designer->SelectComponent(true, detail);
    const int before = f.form.componentCount();
    f.questions.answerMessage(UserInteraction::Answer::Ok);
    f.designer->PasteFromClipboard();
    QCOMPARE(f.form.componentCount(), before);
    QVERIFY(!f.designer->modified());
    QVERIFY(!f.designer->canUndo());
    QCOMPARE(f.questions.messageTexts(), QStringList({"The clipboard holds no elements this designer can paste."}));
    QVERIFY(f.unexpected.isEmpty());
}

// Expect: OnBeforeCopyToClipboard may stop a copy; the clipboard is then untouched.
void tst_DesignerClipboard::hostMayRefuseACopy()
{
    DesignerForm f;
    auto *a = f.label(f.band("Detail", 0), "A", QRect(10, 10, 30, 10));
    f.designer->OnBeforeCopyToClipboard.setHandler([](QList<Component *> &list, bool &) { list.clear(); });
    QGuiApplication::clipboard()->setText("kept");
    f.designer->SelectComponent(true, a);
    f.designer->CopyToClipboard();
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("kept"));
    QVERIFY(!ComponentClipboard::hasProcessCopy());
}

QTEST_MAIN(tst_DesignerClipboard)
#include "tst_designerclipboard.moc"

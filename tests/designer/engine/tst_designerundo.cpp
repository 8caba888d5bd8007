#include "designerfixture.h"

#include <QBuffer>
#include <QTemporaryDir>

// Undo and Redo over whole-report snapshots, the history's depth, and the modified flag
// through saves and loads.
class tst_DesignerUndo : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { registerProgramClasses(); }
    void undoTwiceAfterOneMove();
    void redoAfterUndo();
    void history_data();
    void history();
    void undoBringsBackADeletedBandWithItsData();
    void snapshotThatCannotBeWritten();
    void saveAndLoad();
    void nothingRecordedWhenUndoIsOff();
};

namespace {

// Moves the element by dx with the handle, as a drag or an arrow key does.
void move(DesignerForm &f, const QString &name, int dx)
{
    auto *e = qobject_cast<TQRModelObject *>(f.form.findComponent(name));
    f.designer->SelectComponent(true, e);
    f.designer->handle()->applyFrame(f.designer->handle()->frame().translated(dx, 0));
}

int leftOf(DesignerForm &f, const QString &name)
{
    auto *e = qobject_cast<TQRModelObject *>(f.form.findComponent(name));
    return e ? e->left() : -1;
}

} // namespace

// Expect: the first Undo restores the old position, the second does nothing.
void tst_DesignerUndo::undoTwiceAfterOneMove()
{
    DesignerForm f;
    f.label(f.band("Detail", 0), "A", QRect(40, 40, 60, 20));
    move(f, "A", 10);
    QCOMPARE(leftOf(f, "A"), 50);
    QVERIFY(f.designer->commandEnabled(DesignerCommand::Undo));
    f.designer->Undo();
    QCOMPARE(leftOf(f, "A"), 40);
    f.designer->Undo();
    QCOMPARE(leftOf(f, "A"), 40);
    QVERIFY(!f.designer->commandEnabled(DesignerCommand::Undo));
    QCOMPARE(f.designer->handle()->count(), 0);
}

// Expect: Redo brings back what Undo took; a new change forgets what could be redone.
void tst_DesignerUndo::redoAfterUndo()
{
    DesignerForm f;
    f.label(f.band("Detail", 0), "A", QRect(40, 40, 60, 20));
    move(f, "A", 10);
    move(f, "A", 5);
    f.designer->Undo();
    f.designer->Undo();
    QCOMPARE(leftOf(f, "A"), 40);
    QVERIFY(f.designer->canRedo());
    f.designer->Redo();
    QCOMPARE(leftOf(f, "A"), 50);
    f.designer->Redo();
    QCOMPARE(leftOf(f, "A"), 55);
    QVERIFY(!f.designer->canRedo());
    f.designer->Undo();
    move(f, "A", 1);
    QCOMPARE(leftOf(f, "A"), 51);
    QVERIFY(!f.designer->canRedo());
}

void tst_DesignerUndo::history_data()
{
    QTest::addColumn<int>("levels");
    QTest::addColumn<int>("undos");
    QTest::addColumn<int>("left");     // after three moves by 10 from 40 and the undos
    QTest::addColumn<bool>("canRedo");
    QTest::newRow("depth 1: one level") << 1 << 3 << 60 << false;
    QTest::newRow("depth 2: two levels") << 2 << 3 << 50 << true;
    QTest::newRow("depth 100: back to the start") << 100 << 3 << 40 << true;
}

// Expect: the history keeps as many steps as its depth; depth 1 is the single level
// without Redo.
void tst_DesignerUndo::history()
{
    QFETCH(int, levels);
    QFETCH(int, undos);
    QFETCH(int, left);
    QFETCH(bool, canRedo);
    DesignerForm f;
    f.designer->setUndoLevels(levels);
    f.label(f.band("Detail", 0), "A", QRect(40, 40, 60, 20));
    for (int i = 0; i < 3; ++i)
        move(f, "A", 10);
    for (int i = 0; i < undos; ++i)
        f.designer->Undo();
    QCOMPARE(leftOf(f, "A"), left);
    QCOMPARE(f.designer->canRedo(), canRedo);
}

// Expect: Undo of a band delete brings the band, its elements and their dataset link back,
// and datasets get the calculated-field handler again.
void tst_DesignerUndo::undoBringsBackADeletedBandWithItsData()
{
    DesignerForm f;
    const TDataSource *source = f.dataSource();
    auto *detail = f.band("Detail", 0);
    auto *field = f.place<TVARazeraDBText>(detail, "Field", QRect(10, 10, 60, 20));
    field->setDataSet(source->dataSet());
    field->setDataField("Room");
    f.designer->SelectComponent(true, detail);
    f.questions.answerMessage(UserInteraction::Answer::Ok);
    f.designer->DeleteSelection();
    QVERIFY(!f.form.findComponent("Field"));
    int rebuilt = 0;
    f.designer->OnReportRebuilt.setHandler([&](TQRepDesigner *) { ++rebuilt; });
    f.designer->Undo();
    auto *back = qobject_cast<TVARazeraDBText *>(f.form.findComponent("Field"));
    QVERIFY(back);
    // The datasets come back from the snapshot too: the link is to the one of that name.
    auto *data = qobject_cast<TDataSet *>(f.form.findComponent("bookings"));
    QVERIFY(data);
    QCOMPARE(back->dataSet(), data);
    QCOMPARE(back->parentPanel(), f.form.findComponent("Detail"));
    QCOMPARE(rebuilt, 1);
    QVERIFY(data->OnCalcFields.isAssigned());
    int sources = 0;
    for (Component *c : f.form.components())
        sources += qobject_cast<TDataSource *>(c) && static_cast<TDataSource *>(c)->dataSet() == data;
    QCOMPARE(sources, 1);
}

// Expect: when the snapshot cannot be written the change still happens, the user is told
// that it cannot be undone, and Undo does not pretend otherwise.
void tst_DesignerUndo::snapshotThatCannotBeWritten()
{
    DesignerForm f;
    f.label(f.band("Detail", 0), "A", QRect(40, 40, 60, 20));
    f.designer->setSnapshotWriter([](QByteArray &) { return false; });
    f.questions.answerMessage(UserInteraction::Answer::Ok);
    move(f, "A", 10);
    QCOMPARE(leftOf(f, "A"), 50);
    QCOMPARE(f.questions.questions().size(), 1);
    QCOMPARE(f.questions.questions().first().kind, UserInteraction::Kind::Warning);
    QVERIFY(f.questions.messageTexts().first().contains("cannot be undone"));
    QVERIFY(!f.designer->canUndo());
    QVERIFY(f.designer->modified());
}

// Expect: saving clears the modified flag and keeps the history (Undo then marks the report
// modified again); loading clears both, so Undo never brings back another file's report.
void tst_DesignerUndo::saveAndLoad()
{
    QTemporaryDir dir;
    const QString file = dir.filePath("one.QR2");
    DesignerForm f;
    f.label(f.band("Detail", 0), "A", QRect(40, 40, 60, 20));
    move(f, "A", 10);
    QVERIFY(f.designer->SaveToFile(file));
    QVERIFY(!f.designer->modified());
    f.designer->Undo();
    QCOMPARE(leftOf(f, "A"), 40);
    QVERIFY(f.designer->modified());

    move(f, "A", 30);
    f.designer->SetDesignState(DesignState::Label);
    QVERIFY(f.designer->LoadFromFile(file));
    QCOMPARE(leftOf(f, "A"), 50);
    QVERIFY(!f.designer->modified());
    QVERIFY(!f.designer->canUndo());
    QCOMPARE(f.designer->designState(), int(DesignState::Normal));
}

// Expect: without UndoEnabled commands still mark the report but record nothing.
void tst_DesignerUndo::nothingRecordedWhenUndoIsOff()
{
    DesignerForm f;
    f.designer->setUndoEnabled(false);
    f.label(f.band("Detail", 0), "A", QRect(40, 40, 60, 20));
    move(f, "A", 10);
    QVERIFY(f.designer->modified());
    f.designer->Undo();
    QCOMPARE(leftOf(f, "A"), 50);
}

QTEST_MAIN(tst_DesignerUndo)
#include "tst_designerundo.moc"

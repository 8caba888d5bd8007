#include "designerfixture.h"

#include "reportfile/reportdefinition.h"

#include <QBuffer>

// Every command of a tool button or menu entry that changes the report marks it modified
// and takes exactly one undo step back to where it was; with undo off it still marks.
class tst_CommandChanges : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { registerProgramClasses(); }
    void eachChangeMarksAndUndoes_data();
    void eachChangeMarksAndUndoes();
    void nothingToChangeMarksNothing();
};

namespace {

using C = DesignerCommand;

// Three labels of different sizes, left-aligned text, plain font, all selected in an order
// other than their stacking order (so that restacking them changes it).
struct ThreeLabels : DesignerForm
{
    TVARazeraBand *detail;
    QList<TVARazeraLabel *> labels;

    ThreeLabels()
    {
        detail = band(QStringLiteral("Detail"), 0, 200);
        labels << label(detail, QStringLiteral("A"), QRect(40, 40, 60, 20))
               << label(detail, QStringLiteral("B"), QRect(130, 75, 80, 30))
               << label(detail, QStringLiteral("C"), QRect(300, 150, 50, 18));
        for (TVARazeraLabel *l : std::as_const(labels))
            l->setAutoSize(false);
        for (int i : {1, 2, 0})
            designer->SelectComponent(false, labels.at(i));
    }

    QByteArray state()
    {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        WriteReportDefinition(buffer, designer, false, report, &form);
        return buffer.data();
    }
};

} // namespace

void tst_CommandChanges::eachChangeMarksAndUndoes_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<bool>("down");
    QTest::addColumn<bool>("undoEnabled");
    const QList<std::pair<const char *, std::pair<C, bool>>> commands = {
        {"text right", {C::TextRightAlign, true}},
        {"text centre", {C::TextCenter, true}},
        {"cut", {C::CutToClipboard, false}},
        {"paste", {C::PasteFromClipboard, false}},
        {"delete", {C::Delete, false}},
        {"send to back", {C::SendToBack, false}},
        {"bring to front", {C::BringToFront, false}},
        {"align left", {C::AlignLeft, false}},
        {"align right", {C::AlignRight, false}},
        {"align top", {C::AlignTop, false}},
        {"align bottom", {C::AlignBottom, false}},
        {"centres horizontally", {C::AlignCenterHorizontal, false}},
        {"centres vertically", {C::AlignCenterVertical, false}},
        {"centre on band horizontally", {C::AlignParentCenterHorizontal, false}},
        {"centre on band vertically", {C::AlignParentCenterVertical, false}},
        {"equal space horizontally", {C::AlignEqualSpaceHorizontal, false}},
        {"equal space vertically", {C::AlignEqualSpaceVertical, false}},
        {"bold", {C::FontBold, true}},
        {"italic", {C::FontItalic, true}},
        {"underline", {C::FontUnderline, true}},
    };
    for (bool undo : {true, false})
        for (const auto &[name, command] : commands)
            QTest::addRow("%s%s", name, undo ? "" : ", undo off") << int(command.first) << command.second << undo;
}

// Expect: the command changes the report, marks it modified and, with undo on, one Undo
// gives back the report as it was before the command, with nothing more to undo.
void tst_CommandChanges::eachChangeMarksAndUndoes()
{
    QFETCH(int, command);
    QFETCH(bool, down);
    QFETCH(bool, undoEnabled);
    ThreeLabels f;
    f.designer->setUndoEnabled(undoEnabled);
    if (C(command) == C::PasteFromClipboard)
        f.designer->RunCommand(C::CopyToClipboard);
    QVERIFY(!f.designer->modified());
    QVERIFY(!f.designer->canUndo());
    const QByteArray before = f.state();

    f.designer->RunCommand(C(command), down);
    QVERIFY(f.state() != before);
    QVERIFY(f.designer->modified());
    QCOMPARE(f.designer->canUndo(), undoEnabled);
    if (undoEnabled) {
        f.designer->Undo();
        QCOMPARE(f.state(), before);
        QVERIFY(!f.designer->canUndo());
    }
    QVERIFY(f.unexpected.isEmpty());
}

// Expect: a text alignment the selection already has changes nothing and marks nothing.
void tst_CommandChanges::nothingToChangeMarksNothing()
{
    ThreeLabels f;
    f.designer->RunCommand(C::TextLeftAlign, true);
    QVERIFY(!f.designer->modified());
    QVERIFY(!f.designer->canUndo());
}

QTEST_MAIN(tst_CommandChanges)
#include "tst_commandchanges.moc"

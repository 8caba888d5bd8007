/*
 * Checks a list box whose selected entries can be moved within the list and copied or moved from
 * another list. fill() builds a list from single letters, one operation is run, and the outcome is
 * read back as a string: letters() gives the order, marked() the order and the selection. One
 * comparison therefore covers the whole list. Two further tests look at the data attached to
 * entries and at the signal for a newly chosen entry.
 */
#include "widgets/enhancedlistbox.h"

#include <QSignalSpy>
#include <QTest>

#include <algorithm>

namespace {
// A list of single letters, "ABCDE", with the given rows selected (in single selection
// the first given row is the current one).
void fill(TEnhancedListbox &list, const QString &letters, bool multi, const QList<int> &selected)
{
    // The mode comes before the selection, because single selection would keep only one of several
    // selected rows.
    list.setSelectionMode(multi ? QAbstractItemView::MultiSelection : QAbstractItemView::SingleSelection);
    for (QChar c : letters) {
        // Constructing the item with the list as parent appends it and hands it over to the list.
        auto *entry = new QListWidgetItem(QString(c), &list);
        // The data can be derived from the text, so a test can tell later whether the two were
        // separated.
        entry->setData(Qt::UserRole, QString(c).toLower());
    }
    if (!multi && !selected.isEmpty())
        list.setCurrentRow(selected.first());
    for (int row : selected)
        list.item(row)->setSelected(true);
}

QString letters(const TEnhancedListbox &list)
{
    QString text;
    for (int i = 0; i < list.count(); ++i)
        text += list.item(i)->text();
    return text;
}

// The selected letters in lower case, so that "aBc" shows B selected.
QString marked(const TEnhancedListbox &list)
{
    // Lower case means selected only because the lists are filled with upper-case letters.
    QString text;
    for (int i = 0; i < list.count(); ++i) {
        const QString letter = list.item(i)->text();
        text += list.item(i)->isSelected() ? letter.toLower() : letter;
    }
    return text;
}
} // namespace

class tst_EnhancedListbox : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void moves_data();
    void moves();
    void transfers_data();
    void transfers();
    void transferFromItselfDoesNothing();
    void movedEntriesKeepTheirData();
    void changeIsAnnouncedOncePerNewEntry();
};

// Expect: moves by one place and to a position, in single and multiple selection, with
// the ends of the list where a move must stop. Result: letters, selected ones in lower case.
void tst_EnhancedListbox::moves_data()
{
    QTest::addColumn<bool>("multi");
    QTest::addColumn<QList<int>>("selected");
    QTest::addColumn<QString>("operation");   // up, down, or to:<position>
    QTest::addColumn<QString>("expected");

    using L = QList<int>;
    QTest::newRow("single: up") << false << L{2} << "up" << "AcBDE";
    QTest::newRow("single: top entry up does nothing") << false << L{0} << "up" << "aBCDE";
    QTest::newRow("single: down") << false << L{1} << "down" << "ACbDE";
    QTest::newRow("single: bottom entry down does nothing") << false << L{4} << "down" << "ABCDe";
    QTest::newRow("single: nothing current") << false << L{} << "up" << "ABCDE";
    QTest::newRow("multi: two apart move up") << true << L{1, 3} << "up" << "bAdCE";
    // A is at the top and cannot move, so C stays too, although there is room above it.
    QTest::newRow("multi: top entry stops the whole move up") << true << L{0, 2} << "up" << "aBcDE";
    QTest::newRow("multi: entries below the stuck one still stop") << true << L{0, 1, 3} << "up" << "abCdE";
    // C passes B first and D follows: ABCDE, ACBDE, ACDBE. The block keeps its order.
    QTest::newRow("multi: block moves up together") << true << L{2, 3} << "up" << "AcdBE";
    QTest::newRow("multi: bottom entry stops the move down") << true << L{2, 4} << "down" << "ABcDe";
    QTest::newRow("multi: two apart move down") << true << L{0, 2} << "down" << "BaDcE";
    // Downwards the lower entry has to go first: C passes D, then B passes D, giving ADBCE.
    QTest::newRow("multi: block moves down together") << true << L{1, 2} << "down" << "ADbcE";
    QTest::newRow("single: to the top") << false << L{3} << "to:0" << "dABCE";
    QTest::newRow("single: beyond the end") << false << L{1} << "to:99" << "ACDEb";
    QTest::newRow("multi: to the top keeping order") << true << L{1, 3} << "to:0" << "bdACE";
    // The position is counted in the list without the moved entries: CDE remains, and place 2 is
    // between D and E.
    QTest::newRow("multi: position counts without them") << true << L{0, 1} << "to:2" << "CDabE";
    QTest::newRow("multi: to the end") << true << L{0, 2} << "to:99" << "BDEac";
}

void tst_EnhancedListbox::moves()
{
    QFETCH(bool, multi);
    QFETCH(QList<int>, selected);
    QFETCH(QString, operation);
    QFETCH(QString, expected);
    TEnhancedListbox list;
    fill(list, "ABCDE", multi, selected);
    if (operation == "up")
        list.moveSelectedUp();
    else if (operation == "down")
        list.moveSelectedDown();
    else
        list.moveSelectedTo(operation.mid(3).toInt());
    QCOMPARE(marked(list), expected);
    // In single selection the current row has to follow the moved entry. Its expected row is the
    // place of the one lower-case letter, so C moved up in AcBDE must be current at row 1.
    if (!multi && !selected.isEmpty()) {
        const auto lower = std::find_if(expected.cbegin(), expected.cend(), [](QChar c) { return c.isLower(); });
        QCOMPARE(list.currentRow(), int(lower - expected.cbegin()));
    }
}

// Expect: copies keep the source's order and land at the position; a move also takes
// them out of the source.
void tst_EnhancedListbox::transfers_data()
{
    QTest::addColumn<bool>("move");
    QTest::addColumn<QList<int>>("sourceSelected");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("expectedTarget");
    QTest::addColumn<QString>("expectedSource");

    using L = QList<int>;
    // A position of -1 appends, as does one beyond the end such as 50.
    QTest::newRow("copy to the end") << false << L{0, 2} << -1 << "XYZAC" << "ABCD";
    // Row 3 is selected before row 1, yet B arrives before D: the order is that of the source, not
    // of the selecting.
    QTest::newRow("copy to the front") << false << L{3, 1} << 0 << "BDXYZ" << "ABCD";
    QTest::newRow("copy into the middle") << false << L{2} << 1 << "XCYZ" << "ABCD";
    QTest::newRow("copy beyond the end") << false << L{1} << 50 << "XYZB" << "ABCD";
    QTest::newRow("copy of nothing") << false << L{} << 0 << "XYZ" << "ABCD";
    QTest::newRow("move to the end") << true << L{0, 2} << -1 << "XYZAC" << "BD";
    QTest::newRow("move of all") << true << L{0, 1, 2, 3} << 1 << "XABCDYZ" << "";
}

void tst_EnhancedListbox::transfers()
{
    QFETCH(bool, move);
    QFETCH(QList<int>, sourceSelected);
    QFETCH(int, position);
    QFETCH(QString, expectedTarget);
    QFETCH(QString, expectedSource);
    TEnhancedListbox source, target;
    fill(source, "ABCD", true, sourceSelected);
    fill(target, "XYZ", true, {});
    if (move)
        target.moveSelectedFrom(&source, position);
    else
        target.copySelectedFrom(&source, position);
    // Only the order is compared; which entries are selected after a transfer is left open.
    QCOMPARE(letters(target), expectedTarget);
    QCOMPARE(letters(source), expectedSource);
}

void tst_EnhancedListbox::transferFromItselfDoesNothing()
{
    TEnhancedListbox list;
    fill(list, "ABC", true, {0, 1});
    // With itself as the source nothing may be doubled or removed, and a null source is accepted.
    // The selection must survive all three calls as well.
    list.copySelectedFrom(&list, -1);
    list.moveSelectedFrom(&list, 0);
    list.copySelectedFrom(nullptr, 0);
    QCOMPARE(marked(list), QString("abC"));
}

// Expect: an entry's data travels with it (the field lists keep field names there).
void tst_EnhancedListbox::movedEntriesKeepTheirData()
{
    TEnhancedListbox source, target;
    fill(source, "ABC", true, {1, 2});
    fill(target, "X", true, {});
    // B and C land in front of X. The move up that follows sends entries through the second way of
    // changing places, so the data is checked after both.
    target.moveSelectedFrom(&source, 0);
    target.item(1)->setSelected(true);
    target.moveSelectedUp();
    for (int i = 0; i < target.count(); ++i)
        QCOMPARE(target.item(i)->data(Qt::UserRole).toString(), target.item(i)->text().toLower());
}

void tst_EnhancedListbox::changeIsAnnouncedOncePerNewEntry()
{
    TEnhancedListbox list;
    // The first entry is chosen before the spy exists, so that choice is not counted.
    fill(list, "ABC", false, {0});
    list.show();
    // The clicks below are aimed at item rectangles, which need a list that is laid out and on
    // screen.
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    QSignalSpy spy(&list, &TEnhancedListbox::changed);
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(list.item(1)).center());
    // The second click hits the entry that is already current, so the count stays at 1.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(list.item(1)).center());
    QCOMPARE(spy.count(), 1);
    // The keyboard counts like the mouse: the step from row 1 to row 2 is a new entry and brings
    // the count to 2.
    QTest::keyClick(list.viewport(), Qt::Key_Down);
    QCOMPARE(spy.count(), 2);
    QCOMPARE(list.currentRow(), 2);
}

QTEST_MAIN(tst_EnhancedListbox)
#include "tst_enhancedlistbox.moc"

/*
 * Checks the texts and names that the report designer shows and generates: a catalogue of
 * "Key=Text" lines, the error and confirm boxes that take their wording from it, free component
 * names, and the item lists of pens and brushes. One default catalogue is filled before the first
 * test, and the tests that need missing or special entries build their own small list instead.
 * Boxes are answered by a script, so no test waits for a user; the script also records what was
 * asked. The table-driven tests get their rows from the matching _data slot.
 */
#include "reportfile/choicelists.h"
#include "reportfile/componentnames.h"
#include "reportfile/messagecatalogue.h"

#include "core/form.h"
#include "core/stringlist.h"
#include "scriptedboxes.h"

#include <QTest>

class tst_MessageCatalogue : public QObject
{
    Q_OBJECT

private:
    // Filled once and shared by the tests, so a test that changed it would alter what later ones
    // see.
    TStringList m_catalogue;

private Q_SLOTS:
    void initTestCase() { MessageCatalogue::fillDefault(m_catalogue); }
    void defaultCatalogueShape();
    void lookups_data();
    void lookups();
    void showRuntimeMessage_data();
    void showRuntimeMessage();
    void confirmRuntimeMessage();
    void runtimeTextFallsBack();
    void uniqueNames();
    void defaultDatasetNames_data();
    void defaultDatasetNames();
    void trimSpaces();
    void choiceLists();
};

// Expect: the 135 lines of the designer's catalogue in their order (132 in the print
// window's, without the last three popup-menu entries), then the entries added later,
// in both.
void tst_MessageCatalogue::defaultCatalogueShape()
{
    const QStringList added = {
        QStringLiteral("Read-only report file=The report file %s is read-only. Save it under another name."),
        QStringLiteral("Read-only folder=The folder %s cannot be written to. Save the report in another folder."),
        QStringLiteral("Save new report=Save the new report?"),
        QStringLiteral("Untitled=Untitled"),
        QStringLiteral("Move refused=%s is protected against moving."),
        QStringLiteral("Resize refused=%s is protected against resizing."),
        QStringLiteral("Delete refused=%s is protected against deleting."),
        QStringLiteral("Report=Report"),
    };
    // Without an argument defaultLines gives the designer's variant.
    const QStringList designer = MessageCatalogue::defaultLines();
    QCOMPARE(designer.size(), 135 + added.size());
    QCOMPARE(designer.first(), QStringLiteral("Calcfield needs database=No tables on current report! You need a table for a calculated field."));
    // The key of this line occurs more than once: lookups() expects "Error opening table %s" for
    // it, so this line is stored but never found by key. Its position is checked here because a
    // lookup could not notice its loss.
    QCOMPARE(designer.at(92), QStringLiteral("Error opening database=Error opening table!"));
    QCOMPARE(designer.at(134), QStringLiteral("PopupMenuScripts=Scripts"));
    QCOMPARE(designer.mid(135), added);
    const QStringList print = MessageCatalogue::defaultLines(MessageCatalogue::Variant::PrintWindow);
    // The print window's list ends its original part at index 131, so the later entries start at
    // 132 instead of 135.
    QCOMPARE(print.size(), 132 + added.size());
    QCOMPARE(print.at(131), QStringLiteral("PopupMenuUngroup=Ungroup element"));
    QCOMPARE(print.mid(132), added);
}

void tst_MessageCatalogue::lookups_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("text");
    QTest::newRow("parameter prompt") << "GetQueryParamPrompt" << "Please type in the parameter \"%s'\":";
    QTest::newRow("dash-dot") << "PenStyleDashDot" << "\"dash-dot\" line";
    QTest::newRow("dash-dot-dot") << "PenStyleDashDotDot" << "\"dash-dot-dot\" line";
    QTest::newRow("repeated key: first wins") << "Error opening database" << "Error opening table %s";
    // Keys match without regard to case, so "WRITE ERROR" finds the entry "Write Error".
    QTest::newRow("key in other case") << "WRITE ERROR" << "Error writing %s!";
    QTest::newRow("repeated Datafield") << "Datafield" << "Data field";
}

void tst_MessageCatalogue::lookups()
{
    QFETCH(QString, key);
    QFETCH(QString, text);
    // Starts as false, so the check below passes only if lookup itself sets it.
    bool found = false;
    QCOMPARE(MessageCatalogue::lookup(m_catalogue, key, &found), text);
    QVERIFY(found);
}

void tst_MessageCatalogue::showRuntimeMessage_data()
{
    QTest::addColumn<bool>("emptyCatalogue");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("argument");
    QTest::addColumn<QString>("shown");
    QTest::newRow("argument replaces placeholder") << false << "Write Error" << "C:\\a.QR2" << "Error writing C:\\a.QR2!";
    // An empty argument counts as none: the %s stays visible instead of leaving a gap in the
    // sentence.
    QTest::newRow("empty argument keeps placeholder") << false << "Write Error" << "" << "Error writing %s!";
    QTest::newRow("no placeholder, argument ignored") << false << "Error in reportfile" << "x" << "Error in report file!";
    QTest::newRow("missing key") << true << "Error in reportfile" << "" << "Unknown Error [Error in reportfile]";
}

// Expect: the text shown in an error box with OK is the entry, formatted, or the
// unknown-error text naming the key.
void tst_MessageCatalogue::showRuntimeMessage()
{
    QFETCH(bool, emptyCatalogue);
    QFETCH(QString, key);
    QFETCH(QString, argument);
    QFETCH(QString, shown);
    ScriptedBoxes script;
    // The answer has to be queued before the call, because the box is asked and answered inside
    // ShowRuntimeMessage.
    script->answerMessage(UserInteraction::Answer::Ok);
    TStringList empty;
    ShowRuntimeMessage(emptyCatalogue ? empty : m_catalogue, key, argument);
    QCOMPARE(script->questions().size(), 1);
    QCOMPARE(script->questions().first().text, shown);
    QCOMPARE(script->questions().first().kind, UserInteraction::Kind::Error);
    QCOMPARE(script->questions().first().buttons, UserInteraction::Buttons::Ok);
}

void tst_MessageCatalogue::confirmRuntimeMessage()
{
    ScriptedBoxes script;
    // Answers are used up in order: OK goes to the first question, Cancel to the second.
    script->answerMessage(UserInteraction::Answer::Ok).answerMessage(UserInteraction::Answer::Cancel);
    QVERIFY(ConfirmRuntimeMessage(m_catalogue, QStringLiteral("Delete band")));
    TStringList empty;
    QVERIFY(!ConfirmRuntimeMessage(empty, QStringLiteral("Delete band")));
    // For a missing key the confirm box shows just the key in brackets, without the "Unknown
    // Error" that ShowRuntimeMessage puts before it.
    QCOMPARE(script->messageTexts(), (QStringList{"Delete selected band and all elements on it?", "[Delete band]"}));
    QCOMPARE(script->questions().first().buttons, UserInteraction::Buttons::OkCancel);
}

void tst_MessageCatalogue::runtimeTextFallsBack()
{
    TStringList c;
    // "Empty=" has a key but no text. RuntimeText treats it like a missing key and returns the
    // fallback "x".
    c.setLines({"Empty=", "Band=Bande"});
    QCOMPARE(RuntimeText(c, QStringLiteral("band"), QStringLiteral("x")), QStringLiteral("Bande"));
    QCOMPARE(RuntimeText(c, QStringLiteral("Empty"), QStringLiteral("x")), QStringLiteral("x"));
    QCOMPARE(RuntimeText(c, QStringLiteral("Missing"), QStringLiteral("x")), QStringLiteral("x"));
}

void tst_MessageCatalogue::uniqueNames()
{
    Form form;
    QCOMPARE(UniqueComponentName(&form, QStringLiteral("Query"), true), QStringLiteral("Query"));
    // The last argument says whether the bare name may be used. With false a number is added even
    // though the form is still empty, starting at 1.
    QCOMPARE(UniqueComponentName(&form, QStringLiteral("Query"), false), QStringLiteral("Query1"));
    auto *a = new Component(&form);
    a->setName(QStringLiteral("QUERY1"));
    auto *b = new Component(&form);
    b->setName(QStringLiteral("Query3"));
    // "QUERY1" takes Query1 because names are compared ignoring case. The number is the lowest
    // free one, so the gap before Query3 is filled with 2.
    QCOMPARE(UniqueComponentName(&form, QStringLiteral("Query"), false), QStringLiteral("Query2"));
    auto *c = new Component(&form);
    c->setName(QStringLiteral("Query"));
    // "Query" blocks the bare name and "QUERY1" blocks number 1, which leaves 2. The result keeps
    // the caller's spelling, here in lower case.
    QCOMPARE(UniqueComponentName(&form, QStringLiteral("query"), true), QStringLiteral("query2"));
}

void tst_MessageCatalogue::defaultDatasetNames_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QStringList>("taken");
    QTest::addColumn<QString>("expected");
    QTest::newRow("file name cut at the dot") << "bookings.DAT" << QStringList{} << "bookings_Table1";
    QTest::newRow("next free number") << "bookings.DAT" << QStringList{"bookings_Table1"} << "bookings_Table2";
    QTest::newRow("no dot: whole name") << "People" << QStringList{} << "People_Table1";
    QTest::newRow("empty table name") << "" << QStringList{} << "Table1";
    // Cutting at the dot leaves nothing, so the result is the same as for an empty table name,
    // without the underscore.
    QTest::newRow("leading dot") << ".hidden" << QStringList{} << "Table1";
}

void tst_MessageCatalogue::defaultDatasetNames()
{
    QFETCH(QString, table);
    QFETCH(QStringList, taken);
    QFETCH(QString, expected);
    Form form;
    // The form has to hold the taken names before DefaultDatasetName runs, since it looks for a
    // free number among the form's components.
    for (const QString &n : taken)
        (new Component(&form))->setName(n);
    QCOMPARE(DefaultDatasetName(m_catalogue, &form, table), expected);
}

void tst_MessageCatalogue::trimSpaces()
{
    QCOMPARE(TrimSpaces(QStringLiteral("  a b  ")), QStringLiteral("a b"));
    // Only spaces are trimmed: the leading tab stays while the trailing space goes.
    QCOMPARE(TrimSpaces(QStringLiteral("\ta ")), QStringLiteral("\ta"));
    QCOMPARE(TrimSpaces(QStringLiteral("   ")), QString());
}

// Expect: item texts come from the catalogue; indexes map to values and back, with the
// fallbacks for unknown indexes.
void tst_MessageCatalogue::choiceLists()
{
    using namespace ChoiceLists;
    QCOMPARE(brushStyleItems(m_catalogue).first(), QStringLiteral("empty"));
    QCOMPARE(brushStyleOfIndex(4), Vcl::bsBDiagonal);
    QCOMPARE(brushStyleOfIndex(5), Vcl::bsFDiagonal);
    // An index outside the list gives bsClear, the style whose item text "empty" comes first.
    QCOMPARE(brushStyleOfIndex(99), Vcl::bsClear);
    QCOMPARE(indexOfBrushStyle(Vcl::bsVertical), 7);
    QCOMPARE(penModeItems(m_catalogue).size(), 16);
    QCOMPARE(penModeItems(m_catalogue).at(1), QStringLiteral("always black"));
    // The list has its own order, with copy first, so an index must go through these functions and
    // not be cast to the enum.
    QCOMPARE(penModeOfIndex(0), Vcl::pmCopy);
    QCOMPARE(penModeOfIndex(4), Vcl::pmNot);
    QCOMPARE(penModeOfIndex(5), Vcl::pmNotCopy);
    QCOMPARE(penModeOfIndex(15), Vcl::pmNotXor);
    // An index of -1 falls back to the first choice, copy.
    QCOMPARE(penModeOfIndex(-1), Vcl::pmCopy);
    QCOMPARE(indexOfPenMode(Vcl::pmCopy), 0);
    QCOMPARE(indexOfPenMode(Vcl::pmXor), 14);
    QCOMPARE(penStyleItems(m_catalogue).at(5), QStringLiteral("hidden marking line"));
    QCOMPARE(penStyleOfIndex(6), Vcl::psInsideFrame);
    // Index 6 is still a style of its own; 7 has none and falls back to solid.
    QCOMPARE(penStyleOfIndex(7), Vcl::psSolid);
    QCOMPARE(indexOfPenStyle(Vcl::psClear), 5);
}

QTEST_GUILESS_MAIN(tst_MessageCatalogue)
#include "tst_messagecatalogue.moc"

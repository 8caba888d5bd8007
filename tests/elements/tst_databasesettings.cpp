/*
 * Checks how a delimiter type and its nine SQL delimiter texts keep each other consistent.
 * Choosing a preset fills the texts, and changing a text away from the preset turns the type into
 * custom. Choosing custom keeps the texts, except while the owner is loading, when it clears them
 * so that stored values start from nothing. The tests compare all nine texts through texts(), or
 * single ones where a few are enough.
 */
#include "elements/databasesettings.h"

#include "core/component.h"
#include "core/propertyaccess.h"

#include <QTest>

using S = TQRDatabaseSettings;

class tst_DatabaseSettings : public QObject
{
    Q_OBJECT

private:
    // Collects the texts in the order of the Text enumeration, which the expected lists must
    // follow: four left and right pairs, then the wildcard.
    static QStringList texts(const S &s)
    {
        QStringList t;
        for (int i = 0; i < S::TextCount; ++i)
            t << s.text(S::Text(i));
        return t;
    }

private Q_SLOTS:
    void presets_data();
    void presets();
    void newObjectIsCustomAndEmpty();
    void textAwayFromPresetMakesCustom();
    void presetValueKeepsType();
    void customWhileLoadingClearsTexts();
    void customOutsideLoadingKeepsTexts();
    void assignCopiesAsIs();
};

// The enumeration travels as int, so the column needs no metatype of its own; presets() casts it
// back.
void tst_DatabaseSettings::presets_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QStringList>("expected");   // field L/R, string L/R, table L/R, date L/R, wildcard
    QTest::newRow("no quotes: only field names bare") << int(S::delNoQuotes)
        << QStringList{"", "", "'", "'", "'", "'", "'", "'", "%"};
    QTest::newRow("single quotes") << int(S::delSingleQuotes)
        << QStringList{"'", "'", "'", "'", "'", "'", "'", "'", "%"};
    QTest::newRow("double quotes") << int(S::delDoubleQuotes)
        << QStringList{"\"", "\"", "\"", "\"", "\"", "\"", "\"", "\"", "%"};
    QTest::newRow("oracle") << int(S::delOracle)
        << QStringList{"\"", "\"", "'", "'", "\"", "\"", "'", "'", "%"};
    QTest::newRow("access: brackets, hashes, star") << int(S::delAccess)
        << QStringList{"[", "]", "\"", "\"", "[", "]", "#", "#", "*"};
}

void tst_DatabaseSettings::presets()
{
    QFETCH(int, type);
    QFETCH(QStringList, expected);
    S s;
    s.setDelimiterType(S::TQRDDatabaseDelimiterType(type));
    QCOMPARE(texts(s), expected);
    QCOMPARE(int(s.delimiterType()), type);
}

void tst_DatabaseSettings::newObjectIsCustomAndEmpty()
{
    S s;
    QCOMPARE(s.delimiterType(), S::delCustom);
    QCOMPARE(texts(s), QStringList(9, QString()));
}

// Expect: after Access, a % wildcard makes the settings custom and keeps the brackets.
void tst_DatabaseSettings::textAwayFromPresetMakesCustom()
{
    S s;
    s.setDelimiterType(S::delAccess);
    s.setWildcard(QStringLiteral("%"));
    QCOMPARE(s.delimiterType(), S::delCustom);
    QCOMPARE(s.fieldLeft(), QStringLiteral("["));
    QCOMPARE(s.fieldRight(), QStringLiteral("]"));
    QCOMPARE(s.wildcard(), QStringLiteral("%"));
}

// Writes by property name, as stored values arrive. The text equals the preset's own, so the type
// must not fall to custom merely because a setter ran.
void tst_DatabaseSettings::presetValueKeepsType()
{
    S s;
    s.setDelimiterType(S::delSingleQuotes);
    SetStrProperty(&s, QStringLiteral("SQLFieldDelimiterLeft"), QStringLiteral("'"));
    QCOMPARE(s.delimiterType(), S::delSingleQuotes);
}

// Expect: a stored custom type followed by two custom texts ends with exactly those two.
void tst_DatabaseSettings::customWhileLoadingClearsTexts()
{
    Component owner;
    S s(&owner);
    s.setDelimiterType(S::delSingleQuotes);
    // The loading state is set on the owner, not on the settings object, which has to consult its
    // owner.
    owner.setState(Component::Loading);
    // The type must come before the texts, because this step wipes the quotes left by the preset.
    // Without the wipe the last seven texts would still be seven preset values; in the other order
    // it would erase "<" and ">".
    SetOrdProperty(&s, QStringLiteral("DelimiterType"), S::delCustom);
    SetStrProperty(&s, QStringLiteral("SQLFieldDelimiterLeft"), QStringLiteral("<"));
    SetStrProperty(&s, QStringLiteral("SQLFieldDelimiterRight"), QStringLiteral(">"));
    owner.setState(Component::Loading, false);
    QCOMPARE(texts(s), (QStringList{"<", ">", "", "", "", "", "", "", ""}));
    QCOMPARE(s.delimiterType(), S::delCustom);
}

// The owner is not loading here, so custom is just a change of label and Oracle's differing field
// and string quotes both survive.
void tst_DatabaseSettings::customOutsideLoadingKeepsTexts()
{
    Component owner;
    S s(&owner);
    s.setDelimiterType(S::delOracle);
    s.setDelimiterType(S::delCustom);
    QCOMPARE(s.fieldLeft(), QStringLiteral("\""));
    QCOMPARE(s.stringLeft(), QStringLiteral("'"));
}

void tst_DatabaseSettings::assignCopiesAsIs()
{
    S a, b;
    a.setDelimiterType(S::delAccess);
    a.setDateLeft(QStringLiteral("{d '"));   // custom now
    a.setDelimiterType(S::delCustom);
    // Gives the target a different preset first, so any text that assign failed to copy would show
    // up as a double quote or a % wildcard.
    b.setDelimiterType(S::delDoubleQuotes);
    QVERIFY(b.assign(&a));
    QCOMPARE(b.delimiterType(), S::delCustom);
    QCOMPARE(texts(b), texts(a));
}

// Nothing here draws, so the guiless main with its QCoreApplication is enough.
QTEST_GUILESS_MAIN(tst_DatabaseSettings)
#include "tst_databasesettings.moc"

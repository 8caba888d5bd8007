#include "core/colors.h"
#include "core/cp1252.h"
#include "core/font.h"
#include "core/rounding.h"
#include "core/stringlist.h"

#include <QSignalSpy>
#include <QTest>

class tst_ValueTypes : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cp1252RoundTripsEveryByte();
    void cp1252_data();
    void cp1252();
    void roundHalfEven_data();
    void roundHalfEven();
    void mulDiv_data();
    void mulDiv();
    void stringListNameValue();
    void stringListText_data();
    void stringListText();
    void stringListSortedMode();
    void stringListObjectsAndChanges();
    void colors();
    void fontSizeAndHeight_data();
    void fontSizeAndHeight();
    void shortText();
};

// Expect: all 256 bytes survive bytes → text → bytes, the unassigned five included.
void tst_ValueTypes::cp1252RoundTripsEveryByte()
{
    QByteArray all;
    for (int i = 0; i < 256; ++i)
        all.append(char(i));
    const QString text = Cp1252::toUnicode(all);
    QCOMPARE(text.size(), 256);
    QCOMPARE(Cp1252::fromUnicode(text), all);
    for (unsigned char b : {0x81, 0x8D, 0x8F, 0x90, 0x9D})
        QCOMPARE(int(Cp1252::byteToUnicode(b)), int(b));
}

void tst_ValueTypes::cp1252_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("euro") << QStringLiteral("\u20ac") << QByteArray("\x80");
    QTest::newRow("curly quotes") << QStringLiteral("\u201cHi\u201d") << QByteArray("\x93Hi\x94");
    QTest::newRow("latin-1 letters") << QStringLiteral("\u00e9\u00fc\u00df") << QByteArray("\xe9\xfc\xdf");
    QTest::newRow("trade mark and dagger") << QStringLiteral("\u2122\u2020") << QByteArray("\x99\x86");
    QTest::newRow("outside the code page") << QStringLiteral("a\u0416b") << QByteArray("a?b");
    QTest::newRow("surrogate pair is one mark") << QStringLiteral("x\U0001F600y") << QByteArray("x?y");
}

void tst_ValueTypes::cp1252()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QCOMPARE(Cp1252::fromUnicode(text), bytes);
    if (!bytes.contains('?'))
        QCOMPARE(Cp1252::toUnicode(bytes), text);
}

void tst_ValueTypes::roundHalfEven_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<qint64>("expected");
    QTest::newRow("2.5 to even 2") << 2.5 << qint64(2);
    QTest::newRow("3.5 to even 4") << 3.5 << qint64(4);
    QTest::newRow("-2.5 to even -2") << -2.5 << qint64(-2);
    QTest::newRow("0.5 to 0") << 0.5 << qint64(0);
    QTest::newRow("2.51 up") << 2.51 << qint64(3);
    QTest::newRow("-3.49 down") << -3.49 << qint64(-3);
    QTest::newRow("large") << 4503599627370495.5 << qint64(4503599627370496);
}

void tst_ValueTypes::roundHalfEven()
{
    QFETCH(double, value);
    QFETCH(qint64, expected);
    QCOMPARE(RoundHalfEven(value), expected);
}

void tst_ValueTypes::mulDiv_data()
{
    QTest::addColumn<int>("a");
    QTest::addColumn<int>("b");
    QTest::addColumn<int>("c");
    QTest::addColumn<int>("expected");
    QTest::newRow("8 pt at 96 dpi") << 8 << 96 << 72 << 11;
    QTest::newRow("10 pt at 96 dpi") << 10 << 96 << 72 << 13;
    QTest::newRow("half away from zero") << 3 << 1 << 2 << 2;
    QTest::newRow("negative half away from zero") << -3 << 1 << 2 << -2;
    QTest::newRow("no overflow in the product") << 2000000000 << 3 << 4 << 1500000000;
    QTest::newRow("division by zero") << 5 << 5 << 0 << -1;
}

void tst_ValueTypes::mulDiv()
{
    QFETCH(int, a);
    QFETCH(int, b);
    QFETCH(int, c);
    QFETCH(int, expected);
    QCOMPARE(MulDiv(a, b, c), expected);
}

// Expect: Name=Value lookups ignore case, the first match wins, lines without "=" have
// no value.
void tst_ValueTypes::stringListNameValue()
{
    TStringList list;
    list.setLines({"Title=Sales", "title=Other", "NoValue", "Empty=", "Key=a=b"});
    QCOMPARE(list.value(QStringLiteral("TITLE")), QStringLiteral("Sales"));
    QCOMPARE(list.indexOfName(QStringLiteral("title")), 0);
    QCOMPARE(list.value(QStringLiteral("NoValue")), QString());
    QCOMPARE(list.indexOfName(QStringLiteral("NoValue")), -1);
    QCOMPARE(list.value(QStringLiteral("Key")), QStringLiteral("a=b"));
    QCOMPARE(list.name(4), QStringLiteral("Key"));
    list.setValue(QStringLiteral("TITLE"), QStringLiteral("New"));
    QCOMPARE(list.at(0), QStringLiteral("TITLE=New"));
    list.setValue(QStringLiteral("Added"), QStringLiteral("1"));
    QCOMPARE(list.at(list.count() - 1), QStringLiteral("Added=1"));
    list.setValue(QStringLiteral("added"), QString());
    QCOMPARE(list.indexOfName(QStringLiteral("Added")), -1);
    QCOMPARE(list.indexOf(QStringLiteral("novalue")), 2);
}

void tst_ValueTypes::stringListText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("CR LF") << "a\r\nb\r\n" << QStringList{"a", "b"};
    QTest::newRow("no final break") << "a\r\nb" << QStringList{"a", "b"};
    QTest::newRow("bare LF and CR") << "a\nb\rc" << QStringList{"a", "b", "c"};
    QTest::newRow("empty lines kept") << "a\r\n\r\nb\r\n" << QStringList{"a", "", "b"};
    QTest::newRow("empty text") << "" << QStringList{};
    QTest::newRow("only a break") << "\r\n" << QStringList{""};
}

// Expect: text splits at any line break and joins with CR LF after every line.
void tst_ValueTypes::stringListText()
{
    QFETCH(QString, text);
    QFETCH(QStringList, lines);
    TStringList list;
    list.setText(text);
    QCOMPARE(list.lines(), lines);
    QString joined;
    for (const QString &l : lines)
        joined += l + QLatin1String("\r\n");
    QCOMPARE(list.text(), joined);
}

// Expect: a sorted list keeps its order as lines come, without regard to case, and may
// ignore duplicates.
void tst_ValueTypes::stringListSortedMode()
{
    TStringList list;
    list.setLines({"pear", "Apple", "fig"});
    list.setSorted(true);
    QCOMPARE(list.lines(), (QStringList{"Apple", "fig", "pear"}));
    QCOMPARE(list.add(QStringLiteral("banana")), 1);
    list.setDuplicates(TStringList::Duplicates::Ignore);
    QCOMPARE(list.add(QStringLiteral("APPLE")), -1);
    QCOMPARE(list.count(), 4);
}

// Expect: objects travel with their lines; every change is announced.
void tst_ValueTypes::stringListObjectsAndChanges()
{
    TStringList list;
    QObject a, b;
    QSignalSpy spy(&list, &Persistent::changed);
    list.add(QStringLiteral("one"), &a);
    list.add(QStringLiteral("two"), &b);
    list.exchange(0, 1);
    QCOMPARE(list.objectAt(0), &b);
    QCOMPARE(list.indexOfObject(&a), 1);
    list.set(0, QStringLiteral("two"));   // no change, no announcement
    QCOMPARE(spy.count(), 3);
    {
        QObject gone;
        list.add(QStringLiteral("three"), &gone);
    }
    QCOMPARE(list.objectAt(2), nullptr);   // a freed object is not handed out
    QCOMPARE(list.objectAt(99), nullptr);
    list.removeAt(99);
    QCOMPARE(list.count(), 3);
}

void tst_ValueTypes::colors()
{
    TColor c = 0;
    QVERIFY(Colors::identToColor(QStringLiteral("CLRED"), c));
    QCOMPARE(c, 0x0000FF);
    QCOMPARE(Colors::colorToIdent(0xFF0000), QStringLiteral("clBlue"));
    QCOMPARE(Colors::colorToIdent(0x123456), QString());
    QVERIFY(!Colors::identToColor(QStringLiteral("clNothing"), c));
    QCOMPARE(Colors::toQColor(Colors::clRed), QColor(255, 0, 0));
    QCOMPARE(Colors::toQColor(Colors::clNavy), QColor(0, 0, 128));
    QCOMPARE(Colors::toQColor(Colors::clWindow), QColor(255, 255, 255));
    QCOMPARE(Colors::toQColor(Colors::clBtnFace), QColor(192, 192, 192));
    QCOMPARE(Colors::fromQColor(QColor(1, 2, 3)), Colors::rgb(1, 2, 3));
    QCOMPARE(Colors::rgb(1, 2, 3), 0x030201);
}

void tst_ValueTypes::fontSizeAndHeight_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("height");
    QTest::newRow("8 pt") << 8 << -11;
    QTest::newRow("10 pt") << 10 << -13;
    QTest::newRow("12 pt") << 12 << -16;
    QTest::newRow("9 pt") << 9 << -12;
}

// Expect: the stored Height follows from the size at 96 dpi and gives the size back.
void tst_ValueTypes::fontSizeAndHeight()
{
    QFETCH(int, size);
    QFETCH(int, height);
    TFont font;
    font.setSize(size);
    QCOMPARE(font.height(), height);
    QCOMPARE(font.size(), size);
    QCOMPARE(font.toQFont().pointSizeF(), -height * 0.75);
}

void tst_ValueTypes::shortText()
{
    QCOMPARE(ShortText(QString(300, u'x')).size(), 255);
    QCOMPARE(ShortText(QStringLiteral("abc")), QStringLiteral("abc"));
}

QTEST_GUILESS_MAIN(tst_ValueTypes)
#include "tst_valuetypes.moc"

/*
 * Feeds hand-written values and components through StreamEncoder, compares the bytes with expected
 * hex, then reads them with StreamParser and prints them with StreamDump. Data goes in a circle:
 * value to bytes, bytes to a parsed value, and that value back to bytes or to text. This way an
 * error shared by encoder and parser still shows up against the fixed hex. Single values are
 * tested without a signature, while whole components need writeSignature before writeComponent.
 * The slots share no state, as each row builds its own encoder and parser.
 */
#include "streamtestclasses.h"

#include "core/stream/streamdump.h"
#include "core/stream/streamencoder.h"
#include "core/stream/streamparser.h"

#include <QTest>

// Lets a StreamValue travel inside a QVariant, which addColumn and QFETCH need for the "value"
// column.
Q_DECLARE_METATYPE(StreamValue)

namespace {
// Sets the type directly for values built without a from... function, such as Single, Currency and
// Nil. The type decides which field counts: Currency rows fill integer, while Single and Date rows
// fill real.
StreamValue typed(ValueType type, qint64 integer = 0, double real = 0.0)
{
    StreamValue v;
    v.type = type;
    v.integer = integer;
    v.real = real;
    return v;
}
// Forces the string type instead of letting fromText choose it from the content. That is how the
// same "Ωx" can be tested both as a wide string and as a UTF-8 string.
StreamValue text(ValueType type, const QString &t)
{
    StreamValue v = typed(type);
    v.text = t;
    return v;
}
// One item with one property. Without an order the item's order field stays at its default, and
// the expected bytes then go straight from the collection type 0E to the item's list byte 01.
StreamValue collection(bool withOrder)
{
    StreamValue v = typed(ValueType::Collection);
    StreamItem item;
    if (withOrder)
        item.order = StreamValue::fromInteger(5);
    item.properties.push_back({QStringLiteral("Caption"), StreamValue::fromText(QStringLiteral("x"))});
    v.items.push_back(item);
    return v;
}
// A new encoder for each call, so the result holds this one value and nothing written earlier.
QByteArray encode(const StreamValue &v)
{
    StreamEncoder encoder;
    encoder.writeValue(v);
    return encoder.bytes();
}
}

class tst_StreamFormat : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void valueTypes_data();
    void valueTypes();
    void textTypeFollowsContent_data();
    void textTypeFollowsContent();
    void componentFraming();
    void hostileNames_data();
    void hostileNames();
    void topLevelSequence_data();
    void topLevelSequence();
};

// Expect: each value type is written with its type byte and little-endian payload, reads
// back to the same bytes, and dumps with its type name.
void tst_StreamFormat::valueTypes_data()
{
    QTest::addColumn<StreamValue>("value");
    QTest::addColumn<QByteArray>("hex");
    QTest::addColumn<QString>("dump");

    QTest::newRow("int8") << StreamValue::fromInteger(8) << QByteArray("02 08") << "int8 8";
    QTest::newRow("int8 negative") << StreamValue::fromInteger(-1) << QByteArray("02 FF") << "int8 -1";
    // -129 is one below the int8 minimum of -128, so it needs two bytes: 0xFF7F, low byte first,
    // gives 7F FF.
    QTest::newRow("int16 just past int8") << StreamValue::fromInteger(-129) << QByteArray("03 7F FF") << "int16 -129";
    QTest::newRow("int16") << StreamValue::fromInteger(300) << QByteArray("03 2C 01") << "int16 300";
    QTest::newRow("int32") << StreamValue::fromInteger(70000) << QByteArray("04 70 11 01 00") << "int32 70000";
    // Bit 40 is the lowest bit of the sixth payload byte, which is why 01 stands after five zero
    // bytes.
    QTest::newRow("int64 beyond int32") << StreamValue::fromInteger(qint64(1) << 40)
                                        << QByteArray("13 00 00 00 00 00 01 00 00") << "int64 1099511627776";
    // An 80-bit extended has eight mantissa bytes and then two for sign and exponent. For 1.0 the
    // mantissa has its explicit top bit set (80 in the last mantissa byte) and the biased exponent
    // is 0x3FFF.
    QTest::newRow("extended") << StreamValue::fromExtended(1.0) << QByteArray("05 00 00 00 00 00 00 00 80 FF 3F")
                              << "extended 1";
    QTest::newRow("single") << typed(ValueType::Single, 0, 1.5) << QByteArray("0F 00 00 C0 3F") << "single 1.5";
    // Currency is an integer count of ten-thousandths: 123456 is 0x1E240, written as 40 E2 01 and
    // zeros, and dumped as 12.3456.
    QTest::newRow("currency") << typed(ValueType::Currency, 123456) << QByteArray("10 40 E2 01 00 00 00 00 00")
                              << "currency 12.3456";
    QTest::newRow("negative currency") << typed(ValueType::Currency, -5) << QByteArray("10 FB FF FF FF FF FF FF FF")
                                       << "currency -0.0005";
    QTest::newRow("date") << typed(ValueType::Date, 0, 45000.5) << QByteArray("11 00 00 00 00 10 F9 E5 40")
                          << "date 45000.5";
    QTest::newRow("string") << StreamValue::fromText(QStringLiteral("Hi")) << QByteArray("06 02 48 69")
                            << "string 'Hi'";
    // In Windows-1252 the three characters take one byte each (80, 20, E9), so the length is 3. In
    // UTF-8 they would take six.
    QTest::newRow("string in Windows-1252") << StreamValue::fromText(QStringLiteral("€ é"))
                                            << QByteArray("06 03 80 20 E9") << "string '€ é'";
    // The dump doubles the quote inside the text and writes control characters as decimal codes
    // outside the quotes, so a value stays on one line.
    QTest::newRow("string with quote and line break") << StreamValue::fromText(QStringLiteral("a'b\r\n"))
                                                      << QByteArray("06 05 61 27 62 0D 0A") << "string 'a''b'#13#10";
    QTest::newRow("empty string") << text(ValueType::String, QString()) << QByteArray("06 00") << "string ''";
    // The length counts UTF-16 units, not bytes: 2 units, then four bytes of text.
    QTest::newRow("wide string") << StreamValue::fromText(QStringLiteral("Ωx"))
                                 << QByteArray("12 02 00 00 00 A9 03 78 00") << "wstring 'Ωx'";
    // Here the length counts bytes: Ω takes two (CE A9) and x one, so it is 3 for two characters.
    QTest::newRow("utf8 string") << text(ValueType::Utf8String, QStringLiteral("Ωx"))
                                 << QByteArray("14 03 00 00 00 CE A9 78") << "utf8string 'Ωx'";
    QTest::newRow("identifier") << StreamValue::fromIdent(QStringLiteral("clRed"))
                                << QByteArray("07 05 63 6C 52 65 64") << "ident clRed";
    QTest::newRow("false") << StreamValue::fromBool(false) << QByteArray("08") << "false";
    QTest::newRow("true") << StreamValue::fromBool(true) << QByteArray("09") << "true";
    QTest::newRow("nil") << typed(ValueType::Nil) << QByteArray("0D") << "nil";
    // The explicit size 3 fixes the length of the binary data, whatever bytes it contains.
    QTest::newRow("binary") << StreamValue::fromBinary(QByteArray("\x01\x02\xFF", 3))
                            << QByteArray("0A 03 00 00 00 01 02 FF") << "binary 3 bytes 0102FF";
    // Set members are bare length-prefixed names with no type byte, so a zero length ends the set.
    QTest::newRow("set") << StreamValue::fromSet({QStringLiteral("fsBold"), QStringLiteral("fsItalic")})
                         << QByteArray("0B 06 66 73 42 6F 6C 64 08 66 73 49 74 61 6C 69 63 00")
                         << "set [fsBold, fsItalic]";
    QTest::newRow("empty set") << StreamValue::fromSet({}) << QByteArray("0B 00") << "set []";
    // Unlike set members, list elements each carry their own type byte (06 here), and a zero in
    // the place of a type byte closes the list.
    QTest::newRow("list of strings") << StreamValue::fromStrings({QStringLiteral("a"), QStringLiteral("b")})
                                     << QByteArray("01 06 01 61 06 01 62 00") << "list\n  string 'a'\n  string 'b'\nend";
    QTest::newRow("empty list") << typed(ValueType::List) << QByteArray("01 00") << "list\nend";
    // 01 opens the item, the Caption property follows, the first 00 ends the item's properties and
    // the second ends the collection.
    QTest::newRow("collection") << collection(false)
                                << QByteArray("0E 01 07 43 61 70 74 69 6F 6E 06 01 78 00 00")
                                << "collection\n  item\n    Caption = string 'x'\n  end\nend";
    // The order is an ordinary integer value, 02 05, placed before the item's list byte 01.
    QTest::newRow("collection item with order") << collection(true)
                                                << QByteArray("0E 02 05 01 07 43 61 70 74 69 6F 6E 06 01 78 00 00")
                                                << "collection\n  item 5\n    Caption = string 'x'\n  end\nend";
}

void tst_StreamFormat::valueTypes()
{
    QFETCH(StreamValue, value);
    QFETCH(QByteArray, hex);
    QFETCH(QString, dump);
    const QByteArray bytes = fromHex(hex.constData());
    // Both sides are compared as spaced hex, so a failure prints readable bytes.
    QCOMPARE(encode(value).toHex(' ').toUpper(), bytes.toHex(' ').toUpper());

    StreamParser parser(bytes);
    StreamValue parsed;
    QVERIFY2(parser.parseValue(parsed), qPrintable(parser.error().toString()));
    // A parser that took too few bytes could still return a plausible value; this catches it.
    QVERIFY(parser.atEnd());
    // Encoding the parsed value again checks its type and payload together, without comparing
    // fields one by one.
    QCOMPARE(encode(parsed).toHex(' ').toUpper(), bytes.toHex(' ').toUpper());
    QCOMPARE(StreamDump::value(parsed), dump);
}

// Expect: a text becomes a short string up to 255 Windows-1252 bytes, a long string
// beyond, and a wide string as soon as one character is not in the code page.
void tst_StreamFormat::textTypeFollowsContent_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("header");   // the first bytes written
    // 255 is the largest length one byte can hold (FF). At 256 the type changes to 0C and the
    // length grows to four bytes, 00 01 00 00.
    QTest::newRow("255 characters fit a short string") << QString(255, u'a') << QByteArray("06 FF 61");
    QTest::newRow("256 characters make a long string") << QString(256, u'a') << QByteArray("0C 00 01 00 00 61");
    // One such character changes the whole text: the plain "a" also takes two bytes, 61 00.
    QTest::newRow("a character outside the code page makes a wide string")
        << QStringLiteral("a\u4E2D") << QByteArray("12 02 00 00 00 61 00 2D 4E");
}

void tst_StreamFormat::textTypeFollowsContent()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, header);
    const QByteArray bytes = encode(StreamValue::fromText(text));
    const QByteArray expected = fromHex(header.constData());
    // The rows list just the first bytes, so the output is cut to the same length. The comparison
    // of the parsed text below covers the rest.
    QCOMPARE(bytes.left(expected.size()).toHex(' ').toUpper(), expected.toHex(' ').toUpper());
    StreamParser parser(bytes);
    StreamValue parsed;
    QVERIFY(parser.parseValue(parsed));
    QCOMPARE(parsed.text, text);
}

// Expect: the prefix byte carries the flags, a child position follows it as an integer,
// and properties and children each end with a zero byte.
void tst_StreamFormat::componentFraming()
{
    StreamComponent child;
    // Both flags together give the prefix byte F3: F0 marks a prefix and the low bits, 3, hold the
    // flags.
    child.flags = StreamComponent::Inherited | StreamComponent::ChildPos;
    child.childPos = 2;
    child.className = QStringLiteral("TB");
    child.name = QStringLiteral("B1");
    StreamComponent parent;
    parent.className = QStringLiteral("TA");
    parent.properties.push_back({QStringLiteral("X"), StreamValue::fromBool(true)});
    // The child is copied into the parent here, so it must be complete before this call.
    parent.children.push_back(child);

    StreamEncoder encoder;
    encoder.writeSignature();
    encoder.writeComponent(parent);
    // The first line holds the signature, class TA, an empty name, property X and the zero ending
    // the properties. The second is the child: prefix, position 2 as an int8, class, name and its
    // two closing zeros. The last zero closes the parent's children.
    const QByteArray expected = fromHex("54 50 46 30  02 54 41  00  01 58 09  00"
                                        "  F3 02 02  02 54 42  02 42 31  00  00"
                                        "  00");
    QCOMPARE(encoder.bytes().toHex(' ').toUpper(), expected.toHex(' ').toUpper());

    QString text;
    StreamError error;
    QVERIFY(StreamDump::dump(expected, &text, &error));
    // The nameless parent shows its class alone. The Inherited flag replaces the word "object",
    // and the position appears in brackets.
    QCOMPARE(text, QStringLiteral("object TA\n  X = true\n  inherited B1: TB [2]\n  end\nend\n"));
}

// Expect: top-level components follow one another, each with its signature; the sequence
// ends at the end-of-list byte (bytes after it are not read) or at the end of the data.
void tst_StreamFormat::topLevelSequence_data()
{
    QTest::addColumn<QByteArray>("hex");
    QTest::addColumn<int>("components");
    QTest::addColumn<int>("bytesRead");
    // Two components of 10 bytes each plus the end byte make 21; the two FF bytes stay unread.
    QTest::newRow("closed by the end-of-list byte")
        << QByteArray("54 50 46 30 02 54 41 00 00 00  54 50 46 30 02 54 42 00 00 00  00  FF FF") << 2 << 21;
    QTest::newRow("just ending") << QByteArray("54 50 46 30 02 54 41 00 00 00") << 1 << 10;
    QTest::newRow("empty sequence") << QByteArray("00") << 0 << 1;
    // Empty data is a valid sequence with no components, not an error.
    QTest::newRow("no bytes at all") << QByteArray("") << 0 << 0;
}

void tst_StreamFormat::topLevelSequence()
{
    QFETCH(QByteArray, hex);
    QFETCH(int, components);
    QFETCH(int, bytesRead);
    StreamParser parser(fromHex(hex.constData()));
    std::vector<StreamComponent> parsed;
    QVERIFY2(parser.parseComponents(parsed), qPrintable(parser.error().toString()));
    QCOMPARE(int(parsed.size()), components);
    QCOMPARE(int(parser.offset()), bytesRead);
}

// Expect: whatever the encoder writes for a component parses back to the same class,
// name and flags (a class name of 240 bytes or more has a length byte that looks like
// the flags prefix), and the dump prints names with control characters quoted, so that a
// NUL cannot end its line early.
void tst_StreamFormat::hostileNames_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("flags");
    QTest::addColumn<QString>("dumpHeader");   // the dump's first line; empty: not checked

    // 239 is 0xEF, the last length below the prefix range. The next two names have lengths 0xF0
    // and 0xFF, which read as a prefix with no flags and one with all four low bits set.
    const QString c239 = u'T' + QString(238, u'x');
    const QString c240 = u'T' + QString(239, u'x');
    const QString c255 = u'T' + QString(254, u'x');
    QTest::newRow("class name of 239 bytes") << c239 << "A" << 0 << "object A: " + c239;
    QTest::newRow("class name of 240 bytes") << c240 << "A" << 0 << "object A: " + c240;
    QTest::newRow("class name of 255 bytes") << c255 << "" << 0 << "object " + c255;
    QTest::newRow("long class name with flags") << c255 << "A" << int(StreamComponent::Inherited)
                                                 << "inherited A: " + c255;
    // The empty header skips the first-line check; the round trip and the line count are still
    // tested.
    QTest::newRow("long class name, child position") << c240 << "A" << int(StreamComponent::ChildPos) << QString();
    // Puts a real NUL between "Lab" and "el", making six characters.
    QTest::newRow("NUL in the name") << "TA" << QStringLiteral("Lab%1el").arg(QChar(0)) << 0
                                     << "object 'Lab'#0'el': TA";
    QTest::newRow("line break in the class name") << QStringLiteral("T\nA") << "B" << 0 << "object B: 'T'#10'A'";
    QTest::newRow("name that is only a NUL") << "TA" << QString(QChar(0)) << 0 << "object #0: TA";
}

void tst_StreamFormat::hostileNames()
{
    QFETCH(QString, className);
    QFETCH(QString, name);
    QFETCH(int, flags);
    QFETCH(QString, dumpHeader);

    StreamComponent component;
    component.className = className;
    component.name = name;
    component.flags = quint8(flags);
    // Set in every row, though the expected headers of rows without ChildPos show no position.
    component.childPos = 3;
    // The name is also used as an identifier value, so odd characters are tried there too. An
    // empty name is replaced by "v".
    component.properties.push_back({QStringLiteral("X"), StreamValue::fromIdent(name.isEmpty() ? QStringLiteral("v") : name)});
    StreamEncoder encoder;
    encoder.writeSignature();
    encoder.writeComponent(component);

    StreamParser parser(encoder.bytes());
    StreamComponent read;
    QVERIFY2(parser.parseTopLevelComponent(read), qPrintable(parser.error().toString()));
    QVERIFY(parser.atEnd());
    QCOMPARE(read.className, className);
    QCOMPARE(read.name, name);
    // A class length mistaken for a prefix would show up here as wrong flags, or above as a wrong
    // name.
    QCOMPARE(int(read.flags), flags);

    QString text;
    StreamError error;
    QVERIFY(StreamDump::dump(encoder.bytes(), &text, &error));
    QVERIFY(!text.contains(QChar(0)));
    // Three lines are expected: header, property X and "end". A raw line break from a name would
    // add another.
    QCOMPARE(text.count(u'\n'), 3);
    if (!dumpHeader.isEmpty())
        QCOMPARE(text.section(u'\n', 0, 0), dumpHeader);
}

// Runs the slots without a GUI application. The moc file is included below because the Q_OBJECT
// class is declared in this source file.
QTEST_GUILESS_MAIN(tst_StreamFormat)
#include "tst_streamformat.moc"

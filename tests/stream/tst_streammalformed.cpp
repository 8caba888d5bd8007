/*
 * Gives broken, cut and oversized streams to the parser, the dump and ComponentReader, and checks
 * that they are refused in a controlled way. Fixtures are hex text turned into bytes, mostly a
 * small fixed header followed by the faulty part, so the expected offsets can be counted by hand.
 * A failed read must leave the form without components, even if an earlier part of the stream was
 * valid. Some valid streams are read as well, to show that the limits do not refuse ordinary data.
 */
#include "streamtestclasses.h"

#include "core/form.h"
#include "core/stream/componentreader.h"
#include "core/stream/streamdump.h"
#include "core/stream/streamencoder.h"
#include "core/stream/streamparser.h"

#include <QTest>

namespace {
// "TPF0", class "TA", no name: the start of most fixtures below (8 bytes).
constexpr const char *kHeader = "54 50 46 30  02 54 41  00";

// The rest starts at byte offset 8. In the rows for the property "Left", its length byte is at 8,
// its name at 9 to 12 and its value's type byte at 13.
QByteArray withHeader(const char *rest)
{
    return fromHex(kHeader) + fromHex(rest);
}

QByteArray repeated(const char *hex, int times)
{
    return fromHex(hex).repeated(times);
}
}

class tst_StreamMalformed : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this once before the other slots, so the classes are registered before any
    // ComponentReader runs.
    void initTestCase() { registerStreamTestClasses(); }
    void endsWithErrorAndOffset_data();
    void endsWithErrorAndOffset();
    void everyTruncationFails();
    void expansionIsBounded_data();
    void expansionIsBounded();
};

// Expect: each malformed stream ends the read with this message at this byte offset,
// in the reader and in the dump alike, and the reader creates nothing.
void tst_StreamMalformed::endsWithErrorAndOffset_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("offset");

    // The offset is where the failed item begins, not where the data ends: three bytes are there,
    // yet the offset is 0.
    QTest::newRow("signature cut short") << fromHex("54 50 46")
        << "stream ends inside the signature (4 bytes needed, 3 left)" << 0;
    QTest::newRow("wrong signature") << fromHex("54 50 46 31  02 54 41 00 00 00")
        << "signature TPF0 expected" << 0;
    // The length byte 0E (14) is at offset 4, so the name would start at 5, where two bytes are
    // left.
    QTest::newRow("class name longer than the data") << fromHex("54 50 46 30  0E 54 56")
        << "stream ends inside a class name (14 bytes needed, 2 left)" << 5;
    // The offset points at the zero length byte itself.
    QTest::newRow("empty class name") << fromHex("54 50 46 30  00 00 00 00")
        << "empty class name" << 4;
    QTest::newRow("property without value")   // name "Left" at 8, its type byte would be at 13
        << withHeader("04 4C 65 66 74") << "stream ends inside a value (1 bytes needed, 0 left)" << 13;
    QTest::newRow("unknown type byte") << withHeader("04 4C 65 66 74  63")
        << "unknown value type 99" << 13;
    // The type byte is at 13 and the four-byte length at 14. A bad length is reported at the
    // length field, not at the data after it.
    QTest::newRow("binary length past the end") << withHeader("04 4C 65 66 74  0A FF FF 00 00  01 02")
        << "length 65535 of binary data points past the end (2 bytes left)" << 14;
    // The length is read as a signed 32-bit number, so four FF bytes mean -1 and need a check of
    // their own.
    QTest::newRow("negative long string length") << withHeader("04 4C 65 66 74  0C FF FF FF FF  00 00")
        << "negative length -1 of a string" << 14;
    // The count is in two-byte units. Doubled, it no longer fits a signed 32-bit integer, so the
    // check must not rely on such a product.
    QTest::newRow("huge wide string count") << withHeader("04 4C 65 66 74  12 FF FF FF 7F  41 00")
        << "length 2147483647 of a wide string points past the end (2 bytes left)" << 14;
    QTest::newRow("utf8 length past the end") << withHeader("04 4C 65 66 74  14 05 00 00 00  41")
        << "length 5 of a string points past the end (1 bytes left)" << 14;
    // Two strings of three bytes each fill offsets 14 to 19, so the missing element or end byte
    // belongs at 20.
    QTest::newRow("list never closes") << withHeader("04 4C 65 66 74  01 06 01 61 06 01 62")
        << "stream ends inside a list (1 bytes needed, 0 left)" << 20;
    QTest::newRow("set never closes") << withHeader("04 4C 65 66 74  0B 06 66 73 42 6F 6C 64")
        << "stream ends inside a set (1 bytes needed, 0 left)" << 21;
    QTest::newRow("collection never closes") << withHeader("04 4C 65 66 74  0E 01 00")
        << "stream ends inside a collection (1 bytes needed, 0 left)" << 16;
    // Before its list byte an item may have an integer order; a string (type 6) is not accepted
    // there.
    QTest::newRow("collection item without list") << withHeader("04 4C 65 66 74  0E 06 01 61")
        << "collection item must start with a list, found type 6" << 14;
    QTest::newRow("extended cut short") << withHeader("04 4C 65 66 74  05 00 00 00")
        << "stream ends inside an extended value (10 bytes needed, 3 left)" << 14;
    QTest::newRow("single cut short") << withHeader("04 4C 65 66 74  0F 00 00")
        << "stream ends inside a number (4 bytes needed, 2 left)" << 14;
    // The value 02 08 is complete. What is missing at 15 is the next property name or the closing
    // zero.
    QTest::newRow("properties never close") << withHeader("04 4C 65 66 74  02 08")
        << "stream ends inside a property list (1 bytes needed, 0 left)" << 15;
    // The zero at 8 ends the parent's properties and the child takes 9 to 14, so the parent's own
    // closing zero is missing at 15.
    QTest::newRow("children never close") << withHeader("00  02 54 42 00 00 00")
        << "stream ends inside the children of a component (1 bytes needed, 0 left)" << 15;
    // The prefix F2 announces a child position, but the value at offset 5 is a string.
    QTest::newRow("child position is no integer") << fromHex("54 50 46 30  F2 06 01 61  02 54 41 00 00 00")
        << "child position is not an integer" << 5;
    QTest::newRow("second component without signature") << fromHex("54 50 46 30 02 54 41 00 00 00  58 58 58 58")
        << "signature TPF0 expected" << 10;
    // The first component takes 18 bytes. The second has its signature at 18 to 21, its length
    // byte 0A at 22 and a name cut off from 23 on. The reader must not create even the first
    // component.
    QTest::newRow("a valid component before a broken one")
        << fromHex("54 50 46 30 0A 54 54 65 73 74 53 68 61 70 65 00 00 00  54 50 46 30 0A 54 54 65")
        << "stream ends inside a class name (10 bytes needed, 3 left)" << 23;
    // Each 01 opens a list inside the one before. The first is at 13, and the error falls just
    // after the 33rd, at 46.
    QTest::newRow("lists nested too deep") << withHeader("04 4C 65 66 74") + repeated("01", 40)
        << "values nested more than 32 deep" << 13 + 33;
    // Each group of five bytes is a class name, an empty name and an end of properties, so the
    // next group becomes its child. After 101 groups the offset is 4 + 505 = 509.
    QTest::newRow("components nested too deep")
        << fromHex("54 50 46 30") + repeated("02 54 41  00  00", 200)
        << "components nested more than 100 deep" << 4 + 101 * 5;
}

void tst_StreamMalformed::endsWithErrorAndOffset()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    QFETCH(int, offset);

    QString text;
    StreamError dumpError;
    QVERIFY(!StreamDump::dump(bytes, &text, &dumpError));
    QCOMPARE(dumpError.message, message);
    QCOMPARE(int(dumpError.offset), offset);
    // On failure the dump must not hand back the part it had already printed.
    QVERIFY(text.isEmpty());

    Form form;
    ComponentReader reader(&form, &form);
    QVERIFY(!reader.read(bytes));
    // The reader's error text puts the offset before the same message that the dump gave.
    QCOMPARE(reader.error().toString(), QStringLiteral("byte offset %1: %2").arg(offset).arg(message));
    QCOMPARE(form.componentCount(), 0);
}

// Expect: a well-formed stream cut at any byte is refused with an offset inside the data,
// never read past its end.
void tst_StreamMalformed::everyTruncationFails()
{
    StreamComponent shape;
    shape.className = QStringLiteral("TTestShape");
    shape.name = QStringLiteral("Shape1");
    StreamValue items;
    items.type = ValueType::Collection;
    items.items.resize(1);
    items.items[0].order = StreamValue::fromInteger(1);
    items.items[0].properties.push_back({QStringLiteral("Caption"), StreamValue::fromText(QStringLiteral("x"))});
    // The properties cover many encodings, so cuts fall inside different kinds of payload: 100000
    // needs an int32, and 300 characters need a long string.
    shape.properties = {{QStringLiteral("Left"), StreamValue::fromInteger(100000)},
                        {QStringLiteral("Ratio"), StreamValue::fromExtended(0.5)},
                        {QStringLiteral("Caption"), StreamValue::fromText(QString(300, u'c'))},
                        {QStringLiteral("Styles"), StreamValue::fromSet({QStringLiteral("fsBold")})},
                        {QStringLiteral("Lines.Strings"), StreamValue::fromStrings({QStringLiteral("a")})},
                        {QStringLiteral("Picture"), StreamValue::fromBinary("png")},
                        {QStringLiteral("Items"), items}};
    // The child starts as a copy of the parent with all its properties; the lines below change its
    // name and give it a position.
    shape.children.push_back(shape);
    shape.children.back().name = QStringLiteral("Shape2");
    shape.children.back().flags = StreamComponent::ChildPos;
    shape.children.back().childPos = 3;
    StreamEncoder encoder;
    encoder.writeSignature();
    encoder.writeComponent(shape);
    const QByteArray whole = encoder.bytes();

    // Starts at 1 because empty data is a valid empty sequence, and stops before the full size.
    // Each cut gets its own form, so the component count belongs to that read alone.
    for (qsizetype cut = 1; cut < whole.size(); ++cut) {
        Form form;
        ComponentReader reader(&form, &form);
        QVERIFY2(!reader.read(whole.left(cut)), qPrintable(QString::number(cut)));
        // An offset equal to the cut is allowed: it means the next byte was needed exactly where
        // the data stops.
        QVERIFY(reader.error().offset >= 0 && reader.error().offset <= cut);
        QCOMPARE(form.componentCount(), 0);
    }
    Form form;
    ComponentReader reader(&form, &form);
    // The control case: the uncut stream reads and creates parent and child, so the failures above
    // come from the cuts.
    QVERIFY(reader.read(whole));
    QCOMPARE(form.componentCount(), 2);
}

// Expect: a file of tiny values, each far bigger in memory than on disk, is refused with
// a clear error before it takes hundreds of megabytes; streams whose bulk is texts or
// binary data, and many small values up to a generous bound, still read.
void tst_StreamMalformed::expansionIsBounded_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("accepted");

    const QByteArray listProperty = fromHex(kHeader) + fromHex("04 4C 65 66 74  01");
    // Closes the list, the properties and the children, in that order.
    const QByteArray end = fromHex("00  00  00");
    QTest::newRow("700,000 one-byte values") << listProperty + repeated("08", 700'000) + end << false;
    QTest::newRow("1,100,000 empty strings") << listProperty + repeated("06 00", 1'100'000) + end << false;
    QTest::newRow("a hundred thousand one-byte values") << listProperty + repeated("08", 100'000) + end << true;
    // The length bytes 00 00 80 00 are 0x800000, or 8,388,608, which equals 8 * 1024 * 1024. No
    // list is open here, so two closing zeros are enough.
    QTest::newRow("eight megabytes of binary data")
        << fromHex(kHeader) + fromHex("04 4C 65 66 74  0A 00 00 80 00") + QByteArray(8 * 1024 * 1024, 'x') + fromHex("00 00")
        << true;
    // Each string takes 12 bytes, 1.8 million in all. It has more values than the row above with a
    // hundred thousand, and must still be read.
    QTest::newRow("many strings of ten characters") << listProperty + repeated("06 0A 61 62 63 64 65 66 67 68 69 6A", 150'000) + end
                                                     << true;
}

void tst_StreamMalformed::expansionIsBounded()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, accepted);

    StreamParser parser(bytes);
    std::vector<StreamComponent> components;
    // The parser is tested alone, with no form, and its result must match in both directions.
    QCOMPARE(parser.parseComponents(components), accepted);
    // The prefix shows that the size bound caused the refusal, not a mistake in the fixture. The
    // bound itself is left out, so it can change without breaking the test.
    if (!accepted)
        QVERIFY2(parser.error().message.startsWith(QLatin1String("stream expands to more than")),
                 qPrintable(parser.error().toString()));
}

QTEST_GUILESS_MAIN(tst_StreamMalformed)
#include "tst_streammalformed.moc"

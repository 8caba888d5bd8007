/*
 * Tests the conversion between double and the ten-byte extended format in both directions. Fixed
 * tables pin down the exact bytes and the rounding, and a run over special and random bit patterns
 * shows that encoding and decoding a double loses nothing. Results are compared as bits or hex,
 * since comparing floating-point values would hide differences in the last bits, in the sign of
 * zero and in NaN payloads.
 */
#include "core/stream/extended80.h"

#include <QRandomGenerator>
#include <QTest>

#include <bit>
#include <cmath>
#include <limits>

namespace {
QByteArray bytesOf(const Extended80::Bytes &b)
{
    return QByteArray(reinterpret_cast<const char *>(b.data()), qsizetype(b.size()));
}
// Expects at least ten bytes of hex, since at() must not go past the end. The input is copied
// first because replace() changes the array in place.
Extended80::Bytes extendedFromHex(const QByteArray &hex)
{
    const QByteArray raw = QByteArray::fromHex(QByteArray(hex).replace(' ', ""));
    Extended80::Bytes b{};
    for (int i = 0; i < 10; ++i)
        b[i] = static_cast<unsigned char>(raw.at(i));
    return b;
}
// Gives the raw bits, which tell 0.0 from -0.0 and allow NaNs to be compared.
quint64 bitsOf(double d)
{
    return std::bit_cast<quint64>(d);
}
}

class tst_Extended80 : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void encodesDoubles_data();
    void encodesDoubles();
    void everyDoubleSurvives();
    void decodesExtendedOnlyValues_data();
    void decodesExtendedOnlyValues();
};

// Expect: each double becomes the extended of the same value, byte for byte.
void tst_Extended80::encodesDoubles_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QByteArray>("hex");   // little-endian: mantissa, then sign and exponent
    QTest::newRow("zero") << 0.0 << QByteArray("00000000000000000000");
    QTest::newRow("negative zero keeps its sign") << -0.0 << QByteArray("00000000000000000080");
    QTest::newRow("one") << 1.0 << QByteArray("0000000000000080FF3F");
    QTest::newRow("minus two") << -2.0 << QByteArray("000000000000008000C0");
    // A double has 53 significant bits and an extended 64, so the last 11 bits are zero. The
    // extended nearest to 0.1 has them filled and appears in the decoding table.
    QTest::newRow("0.1 as the double holds it") << 0.1 << QByteArray("00D0CCCCCCCCCCCCFB3F");
    QTest::newRow("largest double") << std::numeric_limits<double>::max() << QByteArray("00F8FFFFFFFFFFFFFE43");
    // 2 to the power of -1074 is a denormal as a double, but the wider exponent range of the
    // extended can hold it normalised.
    QTest::newRow("smallest denormal becomes normal") << std::numeric_limits<double>::denorm_min()
                                                      << QByteArray("0000000000000080CD3B");
    QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << QByteArray("0000000000000080FF7F");
    QTest::newRow("minus infinity") << -std::numeric_limits<double>::infinity() << QByteArray("0000000000000080FFFF");
}

void tst_Extended80::encodesDoubles()
{
    QFETCH(double, value);
    QFETCH(QByteArray, hex);
    QCOMPARE(bytesOf(Extended80::fromDouble(value)).toHex().toUpper(), hex);
    QCOMPARE(bitsOf(Extended80::toDouble(extendedFromHex(hex))), bitsOf(value));
}

// Expect: double -> extended -> double gives the very same bits for every kind of double.
void tst_Extended80::everyDoubleSurvives()
{
    // Chosen for the edges: -1e-308 is below the smallest normal double and so a denormal, and
    // nextafter() gives the largest denormal.
    QList<double> values = {0.0, -0.0, 1.0, -1.5, M_PI, 1e308, -1e-308,
                            std::numeric_limits<double>::min(),
                            std::numeric_limits<double>::denorm_min() * 12345,
                            -std::numeric_limits<double>::denorm_min(),
                            std::nextafter(std::numeric_limits<double>::min(), 0.0),
                            std::numeric_limits<double>::infinity(),
                            std::numeric_limits<double>::quiet_NaN(),
                            std::bit_cast<double>(quint64(0x7FF0000000000001)),   // signalling NaN payload
                            std::bit_cast<double>(quint64(0xFFF8000000000ABC))};
    // The fixed seed yields the same values on every run, so a failure can be repeated.
    QRandomGenerator random(20261214);
    // Random bits, unlike random numbers in a range, reach all exponents. About one pattern in
    // 2048 has the exponent of infinities and NaNs, roughly ten in this run.
    for (int i = 0; i < 20000; ++i)
        values << std::bit_cast<double>(random.generate64());
    for (double v : values) {
        const double back = Extended80::toDouble(Extended80::fromDouble(v));
        // NaN is unequal even to itself and its quiet bit may change, so it needs its own branch.
        // Setting bit 51 on both sides removes just that difference; the sign and the other
        // payload bits must match.
        if (std::isnan(v)) {
            QVERIFY(std::isnan(back));
            // The payload survives (signalling NaNs come back quiet).
            QCOMPARE(bitsOf(back) | (quint64(1) << 51), bitsOf(v) | (quint64(1) << 51));
        } else {
            QCOMPARE(bitsOf(back), bitsOf(v));
        }
    }
}

// Expect: extended values a double cannot hold exactly round to nearest, ties to even;
// out of range they become infinities or zeros.
void tst_Extended80::decodesExtendedOnlyValues_data()
{
    QTest::addColumn<QByteArray>("hex");
    QTest::addColumn<double>("expected");
    QTest::newRow("0.1 of the x87 rounds to the double 0.1") << QByteArray("CDCCCCCCCCCCCCCCFB3F") << 0.1;
    // The value is 1 + 2^-53, midway between 1 and the next double, 1 + 2^-52. The tie goes to 1,
    // whose last bit is even.
    QTest::newRow("half an ulp above 1 ties to the even 1") << QByteArray("0004000000000080FF3F") << 1.0;
    // 1 + 3 * 2^-53 lies midway between 1 + 2^-52, whose last bit is odd, and 1 + 2^-51, so here
    // the tie goes up.
    QTest::newRow("odd last bit plus half rounds up") << QByteArray("000C000000000080FF3F")
                                                      << 1.0 + std::ldexp(1.0, -51);
    QTest::newRow("beyond double range is infinity") << QByteArray("0000000000000080FE7F")
                                                     << std::numeric_limits<double>::infinity();
    QTest::newRow("negative beyond range is minus infinity") << QByteArray("0000000000000080FEFF")
                                                             << -std::numeric_limits<double>::infinity();
    // The value lies just below 2^1024. Rounding to 53 bits carries into the exponent and leaves
    // the range of finite doubles.
    QTest::newRow("rounding up at the top overflows") << QByteArray("FFFFFFFFFFFFFFFFFE43")
                                                      << std::numeric_limits<double>::infinity();
    QTest::newRow("far below denormals is zero") << QByteArray("00000000000000800100") << 0.0;
    // 2^-1075 is midway between zero and 2^-1074, and zero counts as even. The next row has one
    // and a half times this value and must round up.
    QTest::newRow("exactly half the smallest denormal ties to zero") << QByteArray("0000000000000080CC3B") << 0.0;
    QTest::newRow("above half the smallest denormal rounds up")
        << QByteArray("00000000000000C0CC3B") << std::numeric_limits<double>::denorm_min();
    QTest::newRow("extended denormal is zero") << QByteArray("01000000000000000000") << 0.0;
    // The leading mantissa bit is clear although the exponent is that of 1, so the mantissa counts
    // as one half and the value is 0.5.
    QTest::newRow("unnormal is read by its value") << QByteArray("0000000000000040FF3F") << 0.5;
}

void tst_Extended80::decodesExtendedOnlyValues()
{
    QFETCH(QByteArray, hex);
    QFETCH(double, expected);
    // Comparing bits means that the rows expecting 0.0 also demand a positive zero.
    QCOMPARE(bitsOf(Extended80::toDouble(extendedFromHex(hex))), bitsOf(expected));
}

QTEST_GUILESS_MAIN(tst_Extended80)
#include "tst_extended80.moc"

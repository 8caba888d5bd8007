/*
 * Calls FormatFloat with number pictures and compares the whole returned text, so one wrong digit,
 * sign or separator fails its row. The table fixes the separators to a point and a comma and
 * varies only picture and value; two further tests swap the separators and pass values that are
 * not finite. No state passes between the calls, so rows can be added or moved without touching
 * the others.
 */
#include "engine/formatfloat.h"

#include <QTest>

#include <limits>

class tst_FormatFloat : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Expect: the picture rules of the class library's FormatFloat, with "." and ",".
    void pictures_data()
    {
        QTest::addColumn<QString>("picture");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("expected");
        // Rounding halves to the even neighbour would give 2 here, so this row tells the two rules
        // apart.
        QTest::newRow("halves round away from zero") << "0" << 2.5 << "3";
        QTest::newRow("negative halves too") << "0" << -2.5 << "-3";
        // The nearest double to 2.675 lies slightly below it, so rounding the binary value would
        // give 2.67. The expected 2.68 needs rounding on the decimal digits.
        QTest::newRow("decimal halves as written") << "0.00" << 2.675 << "2.68";
        QTest::newRow("thousands and decimals") << "#,##0.00" << 1234567.891 << "1,234,567.89";
        QTest::newRow("negative thousands") << "#,##0" << -1234567.0 << "-1,234,567";
        QTest::newRow("thousands need four digits") << "#,##0" << 999.0 << "999";
        QTest::newRow("zero with a 0 placeholder") << "#,##0" << 0.0 << "0";
        QTest::newRow("zero with only #") << "#" << 0.0 << "";
        QTest::newRow("# drops the leading zero") << "#.##" << 0.5 << ".5";
        QTest::newRow("point left out without fraction") << "0.##" << 5.0 << "5";
        QTest::newRow("optional decimals trimmed") << "0.0#" << 5.1 << "5.1";
        QTest::newRow("optional decimals rounded") << "0.0#" << 5.126 << "5.13";
        QTest::newRow("leading zeros") << "000" << 7.0 << "007";
        QTest::newRow("literal between digits") << "000-000" << 123456.0 << "123-456";
        QTest::newRow("extra digits at the first placeholder") << "00" << 12345.0 << "12345";
        QTest::newRow("sign in front of literals") << "$#,##0.00" << -1234.5 << "-$1,234.50";
        // A negative section gets the value without its sign, since its own characters, here the
        // brackets, mark it as negative.
        QTest::newRow("negative section without sign") << "0.00;(0.00)" << -5.5 << "(5.50)";
        QTest::newRow("accounting negative") << "#,##0.00;(#,##0.00)" << -1234.5 << "(1,234.50)";
        QTest::newRow("zero section") << "0.00;(0.00);'zero'" << 0.0 << "zero";
        // An empty negative section falls back to the first one, and the minus sign then comes
        // back.
        QTest::newRow("empty negative section") << "0.00;;'zero'" << -3.0 << "-3.00";
        // The section depends on the rounded value: 0.04 is positive, but one decimal makes it
        // 0.0, so the third section applies.
        QTest::newRow("rounded to zero takes zero section") << "0.0;-0.0;'nil'" << 0.04 << "nil";
        QTest::newRow("no minus on a rounded zero") << "0.00" << -0.001 << "0.00";
        QTest::newRow("semicolon inside quotes") << "'a;b'0" << 1.0 << "a;b1";
        QTest::newRow("single quoted literal") << "'Total: '0" << 42.0 << "Total: 42";
        QTest::newRow("double quoted literal") << "\"Total\" 0" << 42.0 << "Total 42";
        QTest::newRow("plain literal characters") << "0 %" << 42.0 << "42 %";
        QTest::newRow("second point ignored") << "0.0.0" << 1.25 << "1.25";
        QTest::newRow("scientific") << "0.00E+00" << 12345.0 << "1.23E+04";
        QTest::newRow("scientific E- hides plus") << "0.00E-00" << 12345.0 << "1.23E04";
        QTest::newRow("scientific negative exponent") << "0.00E-00" << 0.00012345 << "1.23E-04";
        // Three decimals turn 9.9996 into 10.000, so the mantissa must go back to 1.000 and the
        // exponent up from 0 to 1.
        QTest::newRow("scientific rounds into next power") << "0.000E+0" << 9.9996 << "1.000E+1";
        // Three integer placeholders put three digits before the point: 12345 is 123.45E+2,
        // rounded to 123.5.
        QTest::newRow("scientific three integer digits") << "##0.0E+0" << 12345.0 << "123.5E+2";
        QTest::newRow("lower case e") << "0e+0" << 1500.0 << "2e+3";
        QTest::newRow("scientific zero") << "0.0E+00" << 0.0 << "0.0E+00";
        // 1e20 is beyond a 64-bit integer, so the digits cannot be taken through one.
        QTest::newRow("large value") << "0.00" << 1e20 << "100000000000000000000.00";
        QTest::newRow("empty picture is general") << "" << 2.5 << "2.5";
        QTest::newRow("empty first section is general") << ";0" << 2.5 << "2.5";
        QTest::newRow("no placeholders") << "abc" << 5.0 << "abc5";
    }
    void pictures()
    {
        QFETCH(QString, picture);
        QFETCH(double, value);
        QFETCH(QString, expected);
        QCOMPARE(FormatFloat(picture, value, u'.', u','), expected);
    }

    // Expect: the separators given are used; the picture's "." and "," only mark places.
    void separators()
    {
        // The decimal separator is the third argument and the thousands separator the fourth;
        // swapping them changes the output while the picture stays the same.
        QCOMPARE(FormatFloat(QStringLiteral("#,##0.00"), 1234.5, u',', u'.'), QStringLiteral("1.234,50"));
        QCOMPARE(FormatFloat(QStringLiteral(""), 2.5, u',', u'.'), QStringLiteral("2,5"));
    }

    // Expect: values that are not numbers print as words, never as garbage.
    void specialValues()
    {
        QCOMPARE(FormatFloat(QStringLiteral("0.00"), std::numeric_limits<double>::quiet_NaN(), u'.', u','), QStringLiteral("NAN"));
        QCOMPARE(FormatFloat(QStringLiteral("0.00"), std::numeric_limits<double>::infinity(), u'.', u','), QStringLiteral("INF"));
        QCOMPARE(FormatFloat(QStringLiteral("0.00"), -std::numeric_limits<double>::infinity(), u'.', u','), QStringLiteral("-INF"));
    }
};

QTEST_GUILESS_MAIN(tst_FormatFloat)
#include "tst_formatfloat.moc"

/*
 * Checks the function registry first as data, then through results. The registration tests read
 * the shared library instance directly and compare names, order, vendor tags, type strings and
 * help texts. The expression tests hand a string to calc, which answers in the form kind:value or
 * plain error, so a result of the right value but the wrong kind also fails. The last test skips
 * the evaluator, builds functions from the registry and calls them with argument lists derived
 * from their own registered types. The library and the pinned locale are shared by the whole
 * process, so a test that changes the locale has to put it back.
 */
#include "functionsfixture.h"

#include "engine/functionlibrary.h"
#include "scriptedboxes.h"

#include <QTest>

using namespace FunctionTesting;

// The registration data and the text and number functions: the expression builder shows
// the help texts as registered, so they are checked character for character where they
// are odd; the functions are called through the evaluator, so parsing and argument
// passing are covered too.
class tst_FunctionsRegistry : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this once, before the first test function and not again per row, so the tests
    // share the state it leaves.
    void initTestCase() { setUp(); }
    void registeredAfterTheEngineInOrder();
    void oddHelpTexts_data();
    void oddHelpTexts();
    void categoriesAndListing();
    void registeringAgainChangesNothing();
    void textFunctions_data();
    void textFunctions();
    void wrongArguments_data();
    void wrongArguments();
    void currencyFollowsTheLocale();
    void everyFunctionRefusesAWrongCount();
};

// Expect: the 78 functions follow the engine's 21, in the fixed order, tagged "ZEPH".
void tst_FunctionsRegistry::registeredAfterTheEngineInOrder()
{
    // The pieces join into one literal that is split at blanks. A piece that is followed by
    // another must end in a blank, or two names would fuse and the list would come out one short.
    const QStringList order = QStringLiteral(
        "NEWPAGE VERTPRINTPOS PAGENUMBER COUNTER RESETEXPR GROUPPRINTED CURRENCY QUERYPARAM STRTOINT STRTONUM "
        "GETCAPTION RECORDCOUNT READINI READREGISTRY DATEDIFF PRINTDATE REFORMATDATE CALCDATE EXTRACTDAY "
        "EXTRACTMONTH EXTRACTYEAR DAYOFWEEK DAYSTRING MONTHSTRING CALCTIME TRIM STRLEN STRETCHSTR CHR VAR ISNULL "
        "ABS FIELDLEN MEMOLINE EOF PADLEFT PADRIGHT PADLEFTZERO INSERTSTR SETVAR GETVAR VAREXISTS DELETEVAR "
        "ELEMENTEXISTS PROPEXISTS SETCOLOR SETBOOLPROP SETINTPROP SETFLOATPROP SETSTRPROP GETBOOLPROP GETINTPROP "
        "GETFLOATPROP GETSTRPROP OKBOX OKCANCELBOX YESNOBOX INPUTBOX SETFONTCOLOR SETFONTSIZE SETFONT SETFONTSTYLE "
        "BLACK MAROON GREEN OLIVE NAVY PURPLE TEAL GRAY SILVER RED LIME BLUE FUCHSIA AQUA WHITE RGBCOLOR")
                                  .split(u' ');
    // The sizes are settled before the loops index by position: order is read up to 77 and
    // functions up to 21 + 77 = 98. A failing QCOMPARE leaves the function, so the loops never run
    // on a shorter list.
    QCOMPARE(order.size(), 78);
    QCOMPARE(designerFunctionCount(), 78);
    const auto &functions = TQRFunctionLibrary::instance().functions();
    QCOMPARE(functions.size(), 21 + 78);
    // For the engine's own entries only the vendor is looked at; their names and order are not
    // pinned here.
    for (int i = 0; i < 21; ++i)
        QVERIFY(functions.at(i).vendor != QLatin1String("ZEPH"));
    for (int i = 0; i < 78; ++i) {
        // Position decides: i = 0 compares entry 21 with NEWPAGE, i = 77 compares entry 98 with
        // RGBCOLOR. A function inserted in the middle shifts all names after it and fails at the
        // first of them.
        QCOMPARE(functions.at(21 + i).name, order.at(i));
        QCOMPARE(functions.at(21 + i).vendor, QStringLiteral("ZEPH"));
    }
}

// The types string starts with the category digit, followed by one letter per argument. PADLEFT
// has 7SN: category 7, a text, a number. SETFONTSTYLE has 7SBBBB: a text and four booleans. A bare
// 8 or 7 means no arguments are declared.
void tst_FunctionsRegistry::oddHelpTexts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("types");
    // A description is a heading, a bar and the help text; where the text has two lines, a lone
    // carriage return parts them. The comparison is exact, so blanks and full stops at the end
    // count.
    QTest::addColumn<QString>("description");
    QTest::newRow("heading misspelt") << "VERTPRINTPOS" << "7" << "VERPRINTPOS|Returns current vertical printing position";
    QTest::newRow("quoted band") << "GROUPPRINTED" << "7S" << "GROUPPRINTED(<band>)|Returns if group \"band\" has been printed";
    QTest::newRow("trailing blank") << "CURRENCY" << "7" << "CURRENCY|Returns Windows' default currency ";
    QTest::newRow("line break") << "QUERYPARAM" << "4SS"
                                << "QUERYPARAM(<Q>,<P>)|Gets parameter value from a query\r"
                                   "Example: QueryParam('CustQuery','MaxAmount')";
    // The doubled backslash is C++ escaping; the registered text holds a single one.
    QTest::newRow("backslash and break") << "READREGISTRY" << "7SSS"
                                         << "READREGISTRY(S1,S2,S3)|Reads entry S3 in section S2 from registry key S1\r"
                                            "Example: ReadRegistry('HKEY_USERS','Software\\Microsoft','Test')";
    QTest::newRow("memo example") << "MEMOLINE" << "4SSN"
                                  << "MEMOLINE(TABLE,FIELD,LINENO)|Returns a single line (1..n) from a memo field.\r"
                                     "Example: MEMOLINE('CustTable','Info',1)";
    QTest::newRow("heading names SETVAR") << "GETVAR" << "7S" << "SETVAR(<Name>)|Returns a variable's value set with \"SetVar\"";
    QTest::newRow("quoted SetVar") << "VAREXISTS" << "7S" << "VAREXISTS(<Name>)|Checks if a variable has been created with \"SetVar\"";
    QTest::newRow("delete") << "DELETEVAR" << "7S" << "DELETEVAR(<Name>)|Deletes a variable created with \"SetVar\"";
    QTest::newRow("no full stop") << "PADRIGHT" << "7SN" << "PADRIGHT(<S>,<Len>)|Fills up the string S to Len characters";
    QTest::newRow("full stop") << "PADLEFT" << "7SN" << "PADLEFT(<S>,<Len>)|Fills up the string S to Len characters.";
    QTest::newRow("percent") << "INSERTSTR" << "7SS" << "INSERTSTR(<Source>,<Insert>)|Insert string into Source at position %s";
    QTest::newRow("blanks in heading") << "CALCDATE" << "1SNNN" << "CALCDATE( DT, D, M, Y )|Adds D days, M months and Y years to a given date DT";
    QTest::newRow("category 2") << "ABS" << "2N" << "ABS(<I>)|Returns the absolute value of I.";
    QTest::newRow("colour constant") << "FUCHSIA" << "8" << "FUCHSIA|Color constant for SETCOLOR and SETFONTCOLOR";
    QTest::newRow("font style") << "SETFONTSTYLE" << "7SBBBB"
                                << "SETFONTSTYLE(<Element>,<Bold>,<Italic>,<Underl>,<Strikeout>)|Sets an report element's "
                                   "font style according to boolean parameters <Bold> etc.";
    QTest::newRow("rgb") << "RGBCOLOR" << "7NNN"
                         << "RGBCOLOR(<RED>,<GREEN>,<BLUE>)|Converts RGB color values to a color for SETCOLOR and "
                            "SETFONTCOLOR. Valid range for each color is 0..255.";
}

void tst_FunctionsRegistry::oddHelpTexts()
{
    QFETCH(QString, name);
    QFETCH(QString, types);
    QFETCH(QString, description);
    const TQRFunctionRegistration *r = TQRFunctionLibrary::instance().find(name);
    // The pointer is tested before it is used, so that a name that is not found fails its row
    // instead of crashing the run.
    QVERIFY(r);
    QCOMPARE(r->argumentTypes, types);
    QCOMPARE(r->description, description);
}

// Expect: the builder lists the designer's functions by category, never the colours,
// which expressions can use all the same.
void tst_FunctionsRegistry::categoriesAndListing()
{
    // Category numbers are the leading digits of the type strings: MEMOLINE is registered as 4SSN
    // and so must turn up under 4.
    const TQRFunctionLibrary &library = TQRFunctionLibrary::instance();
    QVERIFY(library.listedNames(1).contains(QStringLiteral("CALCTIME")));
    QVERIFY(library.listedNames(4).contains(QStringLiteral("MEMOLINE")));
    QVERIFY(library.listedNames(7).contains(QStringLiteral("DATEDIFF")));
    // Called without a category, listedNames leaves out the colour constants. RGBCOLOR is a
    // category 7 function with three arguments and stays in.
    QVERIFY(!library.listedNames().contains(QStringLiteral("RED")));
    QVERIFY(library.listedNames().contains(QStringLiteral("RGBCOLOR")));
    QCOMPARE(calc("RED"), QStringLiteral("integer:255"));
    // A colour is red + green * 256 + blue * 65536. Silver has 192 in all three: 192 + 49152 +
    // 12582912 = 12632256. Red alone is 255.
    QCOMPARE(calc("SILVER"), QStringLiteral("integer:12632256"));
    // A colour constant does not look at its arguments, so a text and a number in brackets leave
    // white at 16777215.
    QCOMPARE(calc("WHITE('ignored', 1)"), QStringLiteral("integer:16777215"));
}

void tst_FunctionsRegistry::registeringAgainChangesNothing()
{
    // Taken after the set-up has registered the functions. Only the count is compared, which shows
    // that a second call adds no entries.
    const int before = TQRFunctionLibrary::instance().count();
    registerDesignerFunctions();
    QCOMPARE(TQRFunctionLibrary::instance().count(), before);
}

void tst_FunctionsRegistry::textFunctions_data()
{
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QString>("expected");   // kind:value; "error" for the error result
    QTest::newRow("pads in front") << "PADLEFT('abc', 5)" << "text:  abc";
    QTest::newRow("never cuts") << "PADLEFT('abcdef', 3)" << "text:abcdef";
    // The requested length is capped: 300 is asked for, 255 characters come back.
    QTest::newRow("at most 255") << "STRLEN(PADLEFT('abc', 300))" << "integer:255";
    QTest::newRow("pads after") << "PADRIGHT('abc', 5) + '|'" << "text:abc  |";
    // 42 has two digits, so three zeros bring it to five characters. A text is filled in the same
    // way, but a floating value is refused.
    QTest::newRow("zeros before an integer") << "PADLEFTZERO(42, 5)" << "text:00042";
    QTest::newRow("zeros before a text") << "PADLEFTZERO('7', 3)" << "text:007";
    QTest::newRow("no zeros for a float") << "PADLEFTZERO(4.5, 5)" << "error";
    QTest::newRow("stretch by one") << "STRETCHSTR('abc', 1)" << "text:a b c";
    QTest::newRow("stretch by none") << "STRETCHSTR('abc', 0)" << "text:abc";
    QTest::newRow("stretch negative") << "STRETCHSTR('abc', -3)" << "text:abc";
    // The gaps are put between the characters first and blanks at the end dropped afterwards: two
    // blanks stand between a and b, and nothing follows b.
    QTest::newRow("stretch drops end blanks") << "STRETCHSTR('ab  ', 2)" << "text:a  b";
    // With a gap this wide no second letter makes it into the result, and the blanks behind the a
    // fall away as in the row above, which leaves one character.
    QTest::newRow("stretch huge") << "STRLEN(STRETCHSTR('abc', 2000000000))" << "integer:1";
    // The bar added after the call makes the end of the trimmed text visible; without it a blank
    // left over would be hard to see in a failure.
    QTest::newRow("trim blanks only") << "TRIM('  a b  ') + '|'" << "text:a b|";
    // Tab, blank, x, blank, tab: five characters. TRIM takes off blanks only, and the tabs at both
    // ends shield the blanks inside them.
    QTest::newRow("trim keeps tabs") << "STRLEN(TRIM(CHR(9) + ' x ' + CHR(9)))" << "integer:5";
    QTest::newRow("length") << "STRLEN('')" << "integer:0";
    // Only the low byte of the code counts: 321 - 256 = 65, the letter A.
    QTest::newRow("chr low byte") << "CHR(321)" << "text:A";
    // In Windows code page 1252 the code 128 is the euro sign; read as Latin-1 it would be a
    // control character.
    QTest::newRow("chr code page") << "CHR(128)" << "text:\u20ac";
    QTest::newRow("insert") << "INSERTSTR('Total: %s', '12')" << "text:Total: 12";
    QTest::newRow("insert without placeholder") << "INSERTSTR('Total', '12')" << "text:Total";
    // The source is a format string, not plain text: %s takes the second argument and %% stands
    // for one percent sign.
    QTest::newRow("insert percent sign") << "INSERTSTR('%s%%', '50')" << "text:50%";
    QTest::newRow("insert left aligned") << "INSERTSTR('[%-3s]', 'x')" << "text:[x  ]";
    QTest::newRow("insert cut") << "INSERTSTR('[%.2s]', 'xyz')" << "text:[xy]";
    QTest::newRow("insert padded") << "INSERTSTR('[%4s]', 'x')" << "text:[   x]";
    // An index names the argument, so one argument can be used twice. Two plain %s, tried below,
    // ask for a second argument that is not there and give an error.
    QTest::newRow("insert by index") << "INSERTSTR('%0:s-%0:s', 'x')" << "text:x-x";
    // The inserted value is a text even when it looks like a number, so a placeholder for integers
    // does not accept it.
    QTest::newRow("insert numeric placeholder") << "INSERTSTR('Total: %d', '12')" << "error";
    QTest::newRow("insert two placeholders") << "INSERTSTR('%s and %s', '12')" << "error";
    QTest::newRow("insert stray percent") << "INSERTSTR('50% off', '12')" << "error";
    QTest::newRow("insert percent at end") << "INSERTSTR('50%', '12')" << "error";
    QTest::newRow("strtoint") << "STRTOINT('-42')" << "integer:-42";
    // A dollar sign introduces hexadecimal digits: 1 * 16 + 15 = 31.
    QTest::newRow("strtoint hex") << "STRTOINT('$1F')" << "integer:31";
    QTest::newRow("strtoint leading blanks") << "STRTOINT('  7')" << "integer:7";
    QTest::newRow("strtoint trailing junk") << "STRTOINT('12x')" << "error";
    // One more than 2147483647, the largest signed 32-bit integer. It is refused rather than
    // wrapped to a negative number.
    QTest::newRow("strtoint too big") << "STRTOINT('2147483648')" << "error";
    QTest::newRow("strtoint empty") << "STRTOINT('')" << "error";
    QTest::newRow("strtonum") << "STRTONUM('2.5')" << "float:2.5";
    // The two conversions differ on an empty text: STRTONUM gives 0, STRTOINT above gives an
    // error.
    QTest::newRow("strtonum empty is 0") << "STRTONUM('')" << "float:0";
    QTest::newRow("strtonum exponent") << "STRTONUM('1.5E3')" << "float:1500";
    // The decimal sign is the locale's. The same call succeeds in currencyFollowsTheLocale once a
    // German locale is pinned.
    QTest::newRow("strtonum comma") << "STRTONUM('2,5')" << "error";
    QTest::newRow("abs integer") << "ABS(-7)" << "integer:7";
    QTest::newRow("abs float") << "ABS(-2.5)" << "float:2.5";
    QTest::newRow("abs text") << "ABS('x')" << "error";
    QTest::newRow("var") << "VAR(1)" << "error";
}

void tst_FunctionsRegistry::textFunctions()
{
    QFETCH(QString, expression);
    QFETCH(QString, expected);
    QCOMPARE(calc(expression), expected);
}

// Expect: a wrong count or kind gives the error result, never a crash or a guess.
void tst_FunctionsRegistry::wrongArguments_data()
{
    // One column is enough, since the expected result is the same for all rows.
    QTest::addColumn<QString>("expression");
    QTest::newRow("too few") << "PADLEFT('abc')";
    QTest::newRow("too many") << "TRIM('a', 'b')";
    QTest::newRow("number for text") << "STRLEN(5)";
    // A floating length is not rounded to an integer; the kind has to match exactly.
    QTest::newRow("float for integer") << "PADLEFT('a', 2.5)";
    QTest::newRow("text for integer") << "CHR('A')";
    QTest::newRow("boolean for text") << "STRTOINT(TRUE)";
    // STRTOINT('x') is an error already, and TRIM must pass a failure on rather than trim it as if
    // it were a text.
    QTest::newRow("error argument") << "TRIM(STRTOINT('x'))";
    QTest::newRow("insert number") << "INSERTSTR('%s', 12)";
    // A name without brackets is a call with no arguments, so ABS and STRTONUM fail on the count
    // here.
    QTest::newRow("abs none") << "ABS";
    QTest::newRow("strtonum none") << "STRTONUM";
}

void tst_FunctionsRegistry::wrongArguments()
{
    QFETCH(QString, expression);
    QCOMPARE(calc(expression), QStringLiteral("error"));
}

void tst_FunctionsRegistry::currencyFollowsTheLocale()
{
    // The locale pinned by the set-up gives the dollar sign.
    QCOMPARE(calc("CURRENCY"), QStringLiteral("text:$"));
    QCOMPARE(calc("CURRENCY(1, 'x')"), QStringLiteral("text:$"));
    // The German locale changes two things at once: the currency sign becomes the euro and the
    // decimal sign the comma, so 2,5 converts and 2.5 no longer does.
    pinLocale(QLocale(QLocale::German, QLocale::Germany));
    QCOMPARE(calc("CURRENCY"), QStringLiteral("text:\u20ac"));
    QCOMPARE(calc("STRTONUM('2,5')"), QStringLiteral("float:2.5"));
    QCOMPARE(calc("STRTONUM('2.5')"), QStringLiteral("error"));
    // Without an argument the default locale is pinned again, for whatever runs next in this
    // process.
    pinLocale();
}

// Expect: every designer function called with one argument too many or too few, or with
// an error where its first argument belongs, gives the error result without asking
// anything; only the functions that ignore their arguments answer, RESETEXPR with its
// empty text.
void tst_FunctionsRegistry::everyFunctionRefusesAWrongCount()
{
    // Declared ahead of the loop so that it is in place for all calls, those to the box functions
    // included, and can be asked for its questions at the end.
    ScriptedBoxes boxes;   // any question fails the test
    // COUNTER, CURRENCY and the fifteen colours. RESETEXPR is kept apart because its answer is
    // compared exactly, not just tested for being no error.
    const QStringList ignoring = QStringLiteral("COUNTER CURRENCY BLACK MAROON GREEN OLIVE NAVY PURPLE TEAL GRAY "
                                                "SILVER RED LIME BLUE FUCHSIA AQUA WHITE")
                                     .split(u' ');
    int checked = 0;
    for (const TQRFunctionRegistration &r : TQRFunctionLibrary::instance().functions()) {
        if (r.vendor != QLatin1String("ZEPH"))
            continue;
        // The right count comes from the registration itself. PADLEFT with 7SN gives 2, so it is
        // called with three arguments, with one, and with two of which the first is an error.
        const int count = int(r.argumentLetters().size());
        QList<TQREvArguments> wrongCalls{TQREvArguments(count + 1, TQREvResult::text(QStringLiteral("x")))};
        // A function without arguments can only be given too many; count - 1 would be negative for
        // it.
        if (count > 0) {
            wrongCalls << TQREvArguments(count - 1, TQREvResult::text(QStringLiteral("x")));
            TQREvArguments withError(count, TQREvResult::text(QStringLiteral("x")));
            // Here the count is right and only the first argument is bad, so a function that
            // checks nothing but the count would be caught.
            withError[0] = TQREvResult::error(QStringLiteral("earlier fault"));
            wrongCalls << withError;
        }
        for (const TQREvArguments &args : wrongCalls) {
            // A new function object for each call, so nothing counted or kept by one call reaches
            // the next. The arguments go straight to value, without the parser.
            auto function = TQRFunctionLibrary::instance().create(r.name);
            const TQREvResult result = function->value(args);
            if (ignoring.contains(r.name))
                QVERIFY2(!result.isError(), qPrintable(r.name));
            else if (r.name == QLatin1String("RESETEXPR"))
                QCOMPARE(result, TQREvResult::text(QString()));
            else
                QVERIFY2(result.isError(), qPrintable(r.name + QStringLiteral(" with %1 arguments").arg(args.size())));
        }
        ++checked;
    }
    // Shows that the loop met all designer functions. If the vendor tag changed, they would all be
    // skipped and the checks above would pass without testing anything.
    QCOMPARE(checked, 78);
    QCOMPARE(boxes->questions().size(), 0);
}

// No GUI application object is created; the tests here work on values and texts. The moc include
// that follows is needed because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(tst_FunctionsRegistry)
#include "tst_functionsregistry.moc"

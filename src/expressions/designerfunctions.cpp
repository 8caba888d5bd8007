/*
 * Describes the designer's functions in one constant table and hands each row to the function
 * library. A row couples a name, a type string and a help text with a small factory; the library
 * receives the factory rather than a finished object, so function objects come into being when it
 * is called. Most factories wrap a plain body function, while COUNTER has its own because it keeps
 * a count. A new function needs a body and a row; the registration loop and the count follow the
 * table.
 */
#include "designerfunctions.h"

#include "designerfunctionbodies.h"
#include "functionarguments.h"

#include "engine/functionlibrary.h"

#include <iterator>
#include <memory>

namespace {

using namespace DesignerFunctions;
using Create = std::unique_ptr<TQREvElementFunction> (*)();

// The body is a template argument, not a stored pointer, so each body gets its own instance of
// plain(), whose address fits the bare function pointer type `Create`. F must be known at compile
// time and have exactly this signature; a body with another argument list does not compile here.
template <TQREvResult (*F)(const Args &)>
std::unique_ptr<TQREvElementFunction> plain()
{
    // A new wrapper on each call, owned by the caller through the unique_ptr.
    return std::make_unique<DesignerFunction<F>>();
}

// COUNTER cannot go through plain(): its count lives in the object, and a body function has no
// place to keep a value for each occurrence.
std::unique_ptr<TQREvElementFunction> counter()
{
    // A fresh object starts at 0, so its first evaluation gives 1. Two occurrences sharing one
    // object would count together, giving 1 and 2 instead of 1 and 1.
    return std::make_unique<CounterFunction>();
}

// One entry of the table, filled by position in the initialisers below. The first three fields
// have the same type, so swapping two of them still compiles; keep to the declared order when
// adding a row.
struct FunctionRow
{
    // Points to a string literal, as the next two fields do. Literals live as long as the program,
    // so a row owns nothing and needs no clean-up.
    const char *name;
    // A digit, then one letter for each argument: SETINTPROP takes three and has "7SSN". The
    // letters are not quite those of checkArguments: CALCDATE has "1SNNN" here but "SIII" in its
    // body. A change to a function's arguments must therefore be made in both places.
    const char *types;
    // The bar is not split here; the whole text goes to the library as one string.
    const char *description;   // the expression builder's heading, "|", the explanation
    // A plain function pointer keeps the row constant data: no function object exists until it is
    // called.
    Create create;
};

// COLOR_ROW(RED, 255) becomes the name "RED", the heading "RED" joined to the shared explanation,
// and &plain<colorConstant<255>>. The value is a template argument, so it must be a compile-time
// constant that fits qint32. Red sits in the lowest byte and blue in the third: BLUE is 255 *
// 65536 = 16711680, and FUCHSIA adds red's 255 to make 16711935.
#define COLOR_ROW(NAME, VALUE) {#NAME, "8", #NAME "|Color constant for SETCOLOR and SETFONTCOLOR", &plain<colorConstant<VALUE>>}

// One row per function, in registration order. The help texts are the builder's, kept
// character for character (a carriage return splits the longer ones into lines).
const FunctionRow kDesignerFunctions[] = {
    {"NEWPAGE", "7", "NEWPAGE|Forces a page feed", &plain<newPage>},
    {"VERTPRINTPOS", "7", "VERPRINTPOS|Returns current vertical printing position", &plain<vertPrintPos>},
    {"PAGENUMBER", "7", "PAGENUMBER|Returns current page number", &plain<pageNumber>},
    {"COUNTER", "7", "COUNTER|Counter; will be incremented on each print", &counter},
    {"RESETEXPR", "7S", "RESETEXPR(<exprname>)|Resets aggregated function values for expressions", &plain<resetExpr>},
    {"GROUPPRINTED", "7S", "GROUPPRINTED(<band>)|Returns if group \"band\" has been printed", &plain<groupPrinted>},
    {"CURRENCY", "7", "CURRENCY|Returns Windows' default currency ", &plain<currency>},
    {"QUERYPARAM", "4SS",
     "QUERYPARAM(<Q>,<P>)|Gets parameter value from a query\rExample: QueryParam('CustQuery','MaxAmount')",
     &plain<queryParam>},
    {"STRTOINT", "7S", "STRTOINT(<X>)|Converts String to Integer", &plain<strToInt>},
    {"STRTONUM", "7S", "STRTONUM(<X>)|Converts String to number", &plain<strToNum>},
    {"GETCAPTION", "7S", "GETCAPTION(<S>)|Returns a component's caption", &plain<getCaption>},
    {"RECORDCOUNT", "4S", "RECORDCOUNT(<DS>)|Returns a dataset's record count", &plain<recordCount>},
    {"READINI", "7SSS", "READINI(<S1>,<S2>,<S3>)|Reads entry S3 in section S2 from INI file S1", &plain<readIni>},
    {"READREGISTRY", "7SSS",
     "READREGISTRY(S1,S2,S3)|Reads entry S3 in section S2 from registry key S1\r"
     "Example: ReadRegistry('HKEY_USERS','Software\\Microsoft','Test')",
     &plain<readRegistry>},
    {"DATEDIFF", "7SS", "DATEDIFF(<D1>,<D2>)|Calculates days from D1 to D2", &plain<dateDiff>},
    {"PRINTDATE", "1", "PRINTDATE|Returns the printing date", &plain<printDate>},
    {"REFORMATDATE", "7SS", "REFORMATDATE(<D>,<F>)|Formats a date (and time)", &plain<reformatDate>},
    {"CALCDATE", "1SNNN", "CALCDATE( DT, D, M, Y )|Adds D days, M months and Y years to a given date DT", &plain<calcDate>},
    {"EXTRACTDAY", "1S", "EXTRACTDAY(<DATE>)|Gets only the day from a given date.", &plain<extractDay>},
    {"EXTRACTMONTH", "1S", "EXTRACTMONTH(<DATE>)|Gets only the month from a given date.", &plain<extractMonth>},
    {"EXTRACTYEAR", "1S", "EXTRACTYEAR(<DATE>)|Gets only the year from a given date.", &plain<extractYear>},
    {"DAYOFWEEK", "1S", "DAYOFWEEK(<DATE>)|Returns the day of the week (1..7) for a given date.", &plain<dayOfWeek>},
    {"DAYSTRING", "1N", "DAYSTRING(<D>)|Returns the day name for the given day (1=Sunday,2=...).", &plain<dayString>},
    {"MONTHSTRING", "1N", "MONTHSTRING(<M>)|Returns the month name for the given month (1..12).", &plain<monthString>},
    {"CALCTIME", "1SNNN", "CALCTIME( T, H, M, S )|Adds H hours, M minutes and S seconds to a given time T", &plain<calcTime>},
    {"TRIM", "7S", "TRIM(<S>)|Removes leading and trailing blanks from a string", &plain<trim>},
    {"STRLEN", "7S", "STRLEN(<S>)|Returns length of S in characters", &plain<strLen>},
    {"STRETCHSTR", "7SN", "STRETCHSTR(<S>,<L>)|Inserts L blanks between each character of S", &plain<stretchStr>},
    {"CHR", "7N", "CHR(<I>)|Converts the ordinal ASCII value to a character", &plain<chr>},
    {"VAR", "7N", "VAR(<I>)|Application-calculated variable", &plain<var>},
    {"ISNULL", "4SS", "ISNULL(TABLE,FIELD)|Checks if a table's field contains no data.", &plain<isNull>},
    {"ABS", "2N", "ABS(<I>)|Returns the absolute value of I.", &plain<absolute>},
    {"FIELDLEN", "4SS", "FIELDLEN(TABLE,FIELD)|Returns the data field size in characters.", &plain<fieldLen>},
    {"MEMOLINE", "4SSN",
     "MEMOLINE(TABLE,FIELD,LINENO)|Returns a single line (1..n) from a memo field.\r"
     "Example: MEMOLINE('CustTable','Info',1)",
     &plain<memoLine>},
    {"EOF", "4S", "EOF(TABLE)|Tests whether the current dataset position is the end-of-file", &plain<eof>},
    {"PADLEFT", "7SN", "PADLEFT(<S>,<Len>)|Fills up the string S to Len characters.", &plain<padLeft>},
    {"PADRIGHT", "7SN", "PADRIGHT(<S>,<Len>)|Fills up the string S to Len characters", &plain<padRight>},
    {"PADLEFTZERO", "7SN", "PADLEFTZERO(<S>,<Len>)|Fills up the string S to Len characters with 0.", &plain<padLeftZero>},
    {"INSERTSTR", "7SS", "INSERTSTR(<Source>,<Insert>)|Insert string into Source at position %s", &plain<insertStr>},
    {"SETVAR", "7SS", "SETVAR(<Name>,<Value>)|Sets an internal variable with a given value", &plain<setVar>},
    {"GETVAR", "7S", "SETVAR(<Name>)|Returns a variable's value set with \"SetVar\"", &plain<getVar>},
    {"VAREXISTS", "7S", "VAREXISTS(<Name>)|Checks if a variable has been created with \"SetVar\"", &plain<varExists>},
    {"DELETEVAR", "7S", "DELETEVAR(<Name>)|Deletes a variable created with \"SetVar\"", &plain<deleteVar>},
    {"ELEMENTEXISTS", "7S", "ELEMENTEXISTS(<Name>)|Checks if a report element exists on the current report",
     &plain<elementExists>},
    {"PROPEXISTS", "7SS", "PROPEXISTS(<Element>,<Property>)|Checks if property exists for a given report element",
     &plain<propExists>},
    {"SETCOLOR", "7SN", "SETCOLOR(<Element>,<Color>)|Sets an report element's background color", &plain<setColor>},
    {"SETBOOLPROP", "7SSB", "SETBOOLPROP(<Element>,<Property>,<Value>)|Sets a report element's boolean property",
     &plain<setBoolProp>},
    {"SETINTPROP", "7SSN", "SETINTPROP(<Element>,<Property>,<Value>)|Sets a report element's numerical property",
     &plain<setIntProp>},
    {"SETFLOATPROP", "7SSN",
     "SETFLOATPROP(<Element>,<Property>,<Value>)|Sets a report element's floating point number property",
     &plain<setFloatProp>},
    {"SETSTRPROP", "7SSS", "SETSTRPROP(<Element>,<Property>,<Value>)|Sets a report element's string property",
     &plain<setStrProp>},
    {"GETBOOLPROP", "7SS", "GETBOOLPROP(<Element>,<Property>)|Gets a report element's boolean property",
     &plain<getBoolProp>},
    {"GETINTPROP", "7SS", "GETINTPROP(<Element>,<Property>)|Gets a report element's numerical property",
     &plain<getIntProp>},
    {"GETFLOATPROP", "7SS",
     "GETFLOATPROP(<Element>,<Property>)|Gets a report element's floating point number property",
     &plain<getFloatProp>},
    {"GETSTRPROP", "7SS", "GETSTRPROP(<Element>,<Property>)|Gets a report element's string property",
     &plain<getStrProp>},
    {"OKBOX", "7S", "OKBOX(<Text>)|Shows a message dialog with OK button", &plain<okBox>},
    {"OKCANCELBOX", "7S",
     "OKCANCELBOX(<Text>)|Shows a message dialog with OK and CANCEL buttons, returns TRUE or FALSE",
     &plain<okCancelBox>},
    {"YESNOBOX", "7S", "YESNOBOX(<Text>)|Shows a message dialog with YES and NO buttons, returns TRUE or FALSE",
     &plain<yesNoBox>},
    {"INPUTBOX", "7SSS",
     "INPUTBOX(<TITLE>,<TEXT>,<VARNAME>)|Asks the user for a string and stores it in the VARNAME variable, "
     "returns TRUE or FALSE",
     &plain<inputBox>},
    {"SETFONTCOLOR", "7SN", "SETFONTCOLOR(<Element>,<Color>)|Sets an report element's font color", &plain<setFontColor>},
    {"SETFONTSIZE", "7SN", "SETFONTSIZE(<Element>,<Size>)|Sets an report element's font size", &plain<setFontSize>},
    {"SETFONT", "7SS", "SETFONT(<Element>,<Fontname>)|Sets an report element's font", &plain<setFont>},
    {"SETFONTSTYLE", "7SBBBB",
     "SETFONTSTYLE(<Element>,<Bold>,<Italic>,<Underl>,<Strikeout>)|Sets an report element's font style "
     "according to boolean parameters <Bold> etc.",
     &plain<setFontStyle>},
    COLOR_ROW(BLACK, 0),
    COLOR_ROW(MAROON, 128),
    COLOR_ROW(GREEN, 32768),
    COLOR_ROW(OLIVE, 32896),
    COLOR_ROW(NAVY, 8388608),
    COLOR_ROW(PURPLE, 8388736),
    COLOR_ROW(TEAL, 8421376),
    COLOR_ROW(GRAY, 8421504),
    COLOR_ROW(SILVER, 12632256),
    COLOR_ROW(RED, 255),
    COLOR_ROW(LIME, 65280),
    COLOR_ROW(BLUE, 16711680),
    COLOR_ROW(FUCHSIA, 16711935),
    COLOR_ROW(AQUA, 16776960),
    COLOR_ROW(WHITE, 16777215),
    {"RGBCOLOR", "7NNN",
     "RGBCOLOR(<RED>,<GREEN>,<BLUE>)|Converts RGB color values to a color for SETCOLOR and SETFONTCOLOR. "
     "Valid range for each color is 0..255.",
     &plain<rgbColor>},
};

#undef COLOR_ROW

} // namespace

// Passes the table to the given library from top to bottom, so the library receives the functions
// in row order. Nothing records that this has run: a second call on the same library passes all
// the rows again.
void registerDesignerFunctions(TQRFunctionLibrary &library)
{
    // The library's entry takes the factory first and the types last, unlike the row, so the
    // fields are matched up by hand; name and description are both strings, and the compiler would
    // not notice a swap. fromLatin1 turns each byte into one character, so an accented letter
    // saved as UTF-8 would come out as two. Every row gets the same fourth field.
    for (const FunctionRow &f : kDesignerFunctions)
        library.registerFunction({f.create, QString::fromLatin1(f.name), QString::fromLatin1(f.description),
                                  QStringLiteral("ZEPH"), QString::fromLatin1(f.types)});
}

// Fills the library that instance() returns; the overload with a parameter can fill another one
// with the same rows.
void registerDesignerFunctions()
{
    registerDesignerFunctions(TQRFunctionLibrary::instance());
}

// Counts the table's rows, colour constants included, not what a library holds, so the number is
// the same before and after registration.
int designerFunctionCount()
{
    // Taken from the array's type, so it follows added or removed rows by itself; the cast turns
    // the unsigned size into the declared int.
    return int(std::size(kDesignerFunctions));
}

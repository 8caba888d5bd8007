#pragma once

#include "engine/evfunction.h"

// The bodies of the designer's functions, one per name; the registration table
// (designerfunctions.cpp) binds them to their names. Each follows the calculate contract:
// it starts from the error result, checks its arguments' count and kinds, and turns every
// failure into an error result.
namespace DesignerFunctions {

using Args = TQREvArguments;

// Page and report state (pagefunctions.cpp).
TQREvResult newPage(const Args &args);
TQREvResult vertPrintPos(const Args &args);
TQREvResult pageNumber(const Args &args);
TQREvResult resetExpr(const Args &args);
TQREvResult groupPrinted(const Args &args);

// COUNTER: each occurrence counts its own evaluations from 1; the expression's reset
// brings it back to 0. Arguments are ignored and it never gives an error.
class CounterFunction : public TQREvElementFunction
{
public:
    TQREvResult calculate(const TQREvArguments &) override { return TQREvResult::integer(++m_counter); }
    void reset() override { m_counter = 0; }

private:
    qint32 m_counter = 0;
};

// Text (textfunctions.cpp).
TQREvResult currency(const Args &args);
TQREvResult strToInt(const Args &args);
TQREvResult strToNum(const Args &args);
TQREvResult trim(const Args &args);
TQREvResult strLen(const Args &args);
TQREvResult stretchStr(const Args &args);
TQREvResult chr(const Args &args);
TQREvResult padLeft(const Args &args);
TQREvResult padRight(const Args &args);
TQREvResult padLeftZero(const Args &args);
TQREvResult insertStr(const Args &args);
TQREvResult absolute(const Args &args);

// Date and time (datefunctions.cpp, calendarfunctions.cpp).
TQREvResult dateDiff(const Args &args);
TQREvResult printDate(const Args &args);
TQREvResult reformatDate(const Args &args);
TQREvResult calcDate(const Args &args);
TQREvResult extractDay(const Args &args);
TQREvResult extractMonth(const Args &args);
TQREvResult extractYear(const Args &args);
TQREvResult dayOfWeek(const Args &args);
TQREvResult dayString(const Args &args);
TQREvResult monthString(const Args &args);
TQREvResult calcTime(const Args &args);

// Database (databasefunctions.cpp).
TQREvResult queryParam(const Args &args);
TQREvResult recordCount(const Args &args);
TQREvResult isNull(const Args &args);
TQREvResult fieldLen(const Args &args);
TQREvResult memoLine(const Args &args);
TQREvResult eof(const Args &args);

// Ini file, registry, application values (systemfunctions.cpp).
TQREvResult readIni(const Args &args);
TQREvResult readRegistry(const Args &args);
TQREvResult var(const Args &args);
TQREvResult getCaption(const Args &args);

// Variables (variablefunctions.cpp).
TQREvResult setVar(const Args &args);
TQREvResult getVar(const Args &args);
TQREvResult varExists(const Args &args);
TQREvResult deleteVar(const Args &args);

// Report elements and their properties (propertyfunctions.cpp).
TQREvResult elementExists(const Args &args);
TQREvResult propExists(const Args &args);
TQREvResult setColor(const Args &args);
TQREvResult setBoolProp(const Args &args);
TQREvResult setIntProp(const Args &args);
TQREvResult setFloatProp(const Args &args);
TQREvResult setStrProp(const Args &args);
TQREvResult getBoolProp(const Args &args);
TQREvResult getIntProp(const Args &args);
TQREvResult getFloatProp(const Args &args);
TQREvResult getStrProp(const Args &args);

// Message and input boxes (boxfunctions.cpp).
TQREvResult okBox(const Args &args);
TQREvResult okCancelBox(const Args &args);
TQREvResult yesNoBox(const Args &args);
TQREvResult inputBox(const Args &args);

// Fonts and colours (fontfunctions.cpp).
TQREvResult setFontColor(const Args &args);
TQREvResult setFontSize(const Args &args);
TQREvResult setFont(const Args &args);
TQREvResult setFontStyle(const Args &args);
TQREvResult rgbColor(const Args &args);

// A colour constant: its value whatever the arguments.
template <qint32 Color>
TQREvResult colorConstant(const Args &)
{
    return TQREvResult::integer(Color);
}

} // namespace DesignerFunctions

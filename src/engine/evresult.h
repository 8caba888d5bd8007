#pragma once

#include <QString>

// The kinds an expression, a function argument and a function result can have.
enum TQREvResultType { resInt, resDouble, resString, resBool, resError };

// One evaluation result. Texts hold at most kMaxText characters (longer ones are cut);
// an error carries its message in `strResult`.
struct TQREvResult
{
    static constexpr int kMaxText = 255;

    TQREvResultType kind = resError;
    qint32 intResult = 0;
    double dblResult = 0.0;
    QString strResult;
    bool booResult = false;

    static TQREvResult integer(qint32 value);
    // An integer when it fits in 32 bits, a floating value otherwise.
    static TQREvResult wholeNumber(qint64 value);
    static TQREvResult floating(double value);
    static TQREvResult text(const QString &value);   // cut to kMaxText
    static TQREvResult boolean(bool value);
    static TQREvResult error(const QString &message);

    bool isError() const { return kind == resError; }
    bool isNumber() const { return kind == resInt || kind == resDouble; }
    // Integer or floating value as a double; 0 for other kinds.
    double asDouble() const;
    QString errorMessage() const { return kind == resError ? strResult : QString(); }

    bool operator==(const TQREvResult &o) const;
};

// "integer", "float", "text", "boolean", "error".
QString resultKindName(TQREvResultType kind);
// The value alone: decimal integers, floating values in the shortest general form,
// "True"/"False", texts and error messages as they are.
QString resultValueText(const TQREvResult &result);
// "kind:value", as quillon-cli prints results ("integer:5", "error:Division by zero").
QString resultToKindValue(const TQREvResult &result);

// A floating value in the shortest general form: up to 15 significant digits, trailing
// zeros dropped, plain notation for decimal exponents from -4 to 14 and scientific otherwise
// ("2.5", "0.0001", "1E-5", "1E15", "-1.5E20"). The decimal separator is ".".
QString formatGeneral(double value);

#include "engineclock.h"
#include "formatfloat.h"
#include "functionlibrary.h"

#include <QLocale>

#include <cmath>
#include <limits>
#include <optional>

// The engine's own functions. Each checks its own arguments (count and kinds) and gives
// an error result naming the function and the fault; an error argument passes through
// unchanged, so the first fault in an expression is the one reported.

namespace {

using Args = TQREvArguments;

QString plural(int n)
{
    return n == 1 ? QStringLiteral("1 argument") : QStringLiteral("%1 arguments").arg(n);
}

// Checks the count and the letters (S text, N number, B logical, V any): an error
// result when they do not fit, else nothing.
std::optional<TQREvResult> check(const char *name, const Args &args, const char *letters)
{
    const QString kinds = QString::fromLatin1(letters);
    if (args.size() != kinds.size())
        return TQREvResult::error(QStringLiteral("%1 expects %2").arg(QLatin1String(name), plural(int(kinds.size()))));
    for (int i = 0; i < args.size(); ++i) {
        const TQREvResult &a = args.at(i);
        const QChar k = kinds.at(i);
        if (k == u'V')
            continue;
        if (a.isError())
            return a;
        const bool fits = (k == u'S' && a.kind == resString) || (k == u'N' && a.isNumber())
                          || (k == u'B' && a.kind == resBool);
        if (!fits) {
            const QString wanted = k == u'S' ? QStringLiteral("text") : k == u'N' ? QStringLiteral("a number")
                                                                                  : QStringLiteral("logical");
            return TQREvResult::error(QStringLiteral("%1: argument %2 must be %3").arg(QLatin1String(name)).arg(i + 1).arg(wanted));
        }
    }
    return std::nullopt;
}

// A whole number from an integer or floating argument, truncated toward zero.
qint64 wholeOf(const TQREvResult &r)
{
    if (r.kind == resInt)
        return r.intResult;
    const double d = std::trunc(r.dblResult);
    if (!(d > double(std::numeric_limits<qint64>::min()) && d < double(std::numeric_limits<qint64>::max())))
        return d > 0 ? std::numeric_limits<qint64>::max() : std::numeric_limits<qint64>::min();
    return qint64(d);
}

// IF(c, a, b): a when c is true, else b; c must be logical. Both a and b were evaluated.
TQREvResult fnIf(const Args &args)
{
    if (args.size() != 3)
        return TQREvResult::error(QStringLiteral("IF expects 3 arguments"));
    const TQREvResult &c = args.at(0);
    if (c.isError())
        return c;
    if (c.kind != resBool)
        return TQREvResult::error(QStringLiteral("IF: argument 1 must be logical"));
    return c.booResult ? args.at(1) : args.at(2);
}

// STR(x): any value as text; numbers in decimal or the shortest general form,
// logical values as True or False.
TQREvResult fnStr(const Args &args)
{
    if (auto e = check("STR", args, "V"))
        return *e;
    const TQREvResult &a = args.at(0);
    if (a.isError())
        return a;
    return TQREvResult::text(resultValueText(a));
}

TQREvResult fnUpper(const Args &args)
{
    if (auto e = check("UPPER", args, "S"))
        return *e;
    return TQREvResult::text(args.at(0).strResult.toUpper());
}

TQREvResult fnLower(const Args &args)
{
    if (auto e = check("LOWER", args, "S"))
        return *e;
    return TQREvResult::text(args.at(0).strResult.toLower());
}

// PRETTY(s): the first character in upper case, the rest in lower case.
TQREvResult fnPretty(const Args &args)
{
    if (auto e = check("PRETTY", args, "S"))
        return *e;
    const QString s = args.at(0).strResult;
    return TQREvResult::text(s.left(1).toUpper() + s.mid(1).toLower());
}

// TIME: the current time as hours, minutes and seconds ("14:05:09").
TQREvResult fnTime(const Args &args)
{
    if (auto e = check("TIME", args, ""))
        return *e;
    return TQREvResult::text(engineNow().time().toString(QStringLiteral("HH:mm:ss")));
}

// DATE: today in the short date format of the regional settings.
TQREvResult fnDate(const Args &args)
{
    if (auto e = check("DATE", args, ""))
        return *e;
    return TQREvResult::text(QLocale().toString(engineNow().date(), QLocale::ShortFormat));
}

// COPY(s, index, count): count characters of s from index (1-based); an index below 1
// counts as 1, one beyond the end or a count below 1 gives the empty text.
TQREvResult fnCopy(const Args &args)
{
    if (auto e = check("COPY", args, "SNN"))
        return *e;
    const QString s = args.at(0).strResult;
    qint64 index = wholeOf(args.at(1));
    const qint64 count = wholeOf(args.at(2));
    if (index < 1)
        index = 1;
    if (count < 1 || index > s.size())
        return TQREvResult::text(QString());
    return TQREvResult::text(s.mid(int(index - 1), int(qMin<qint64>(count, s.size()))));
}

TQREvResult fnTrue(const Args &args)
{
    if (auto e = check("TRUE", args, ""))
        return *e;
    return TQREvResult::boolean(true);
}

TQREvResult fnFalse(const Args &args)
{
    if (auto e = check("FALSE", args, ""))
        return *e;
    return TQREvResult::boolean(false);
}

// INT(x): the whole part, truncated toward zero; an integer while it fits in 32 bits.
TQREvResult fnInt(const Args &args)
{
    if (auto e = check("INT", args, "N"))
        return *e;
    const TQREvResult &a = args.at(0);
    if (a.kind == resInt)
        return a;
    const double t = std::trunc(a.dblResult);
    if (t >= std::numeric_limits<qint32>::min() && t <= std::numeric_limits<qint32>::max())
        return TQREvResult::integer(qint32(t));
    return TQREvResult::floating(t);
}

// FRAC(x): the fraction part, with x's sign; always floating.
TQREvResult fnFrac(const Args &args)
{
    if (auto e = check("FRAC", args, "N"))
        return *e;
    const double d = args.at(0).asDouble();
    return TQREvResult::floating(d - std::trunc(d));
}

TQREvResult fnSqrt(const Args &args)
{
    if (auto e = check("SQRT", args, "N"))
        return *e;
    const double d = args.at(0).asDouble();
    if (d < 0)
        return TQREvResult::error(QStringLiteral("SQRT of a negative number"));
    return TQREvResult::floating(std::sqrt(d));
}

// DIV(a, b): whole-number division truncated toward zero; both must be integers.
TQREvResult fnDiv(const Args &args)
{
    if (auto e = check("DIV", args, "NN"))
        return *e;
    if (args.at(0).kind != resInt || args.at(1).kind != resInt)
        return TQREvResult::error(QStringLiteral("DIV needs two integers"));
    if (args.at(1).intResult == 0)
        return TQREvResult::error(QStringLiteral("Division by zero in DIV"));
    return TQREvResult::wholeNumber(qint64(args.at(0).intResult) / args.at(1).intResult);
}

// TYPEOF(x): the kind of x as "INTEGER", "FLOAT", "STRING", "BOOLEAN" or "ERROR".
TQREvResult fnTypeOf(const Args &args)
{
    if (auto e = check("TYPEOF", args, "V"))
        return *e;
    switch (args.at(0).kind) {
    case resInt: return TQREvResult::text(QStringLiteral("INTEGER"));
    case resDouble: return TQREvResult::text(QStringLiteral("FLOAT"));
    case resString: return TQREvResult::text(QStringLiteral("STRING"));
    case resBool: return TQREvResult::text(QStringLiteral("BOOLEAN"));
    case resError: break;
    }
    return TQREvResult::text(QStringLiteral("ERROR"));
}

// FORMATNUMERIC(picture, x): x formatted by the FormatFloat picture.
TQREvResult fnFormatNumeric(const Args &args)
{
    if (auto e = check("FORMATNUMERIC", args, "SN"))
        return *e;
    return TQREvResult::text(FormatFloat(args.at(0).strResult, args.at(1).asDouble()));
}

template <TQREvResult (*F)(const Args &)>
class Plain : public TQREvElementFunction
{
public:
    TQREvResult calculate(const Args &args) override { return F(args); }
};

// The aggregates: they take their argument's value in each time their element's master
// prints a record (aggregate) and give what they hold (value). A faulty value makes the
// aggregate an error until it is reset.
class Aggregate : public TQREvElementFunction
{
public:
    bool isAggregate() const override { return true; }
    TQREvResult value(const Args &) override { return m_error ? *m_error : result(); }
    TQREvResult calculate(const Args &) override { return value({}); }
    void reset() override
    {
        m_error.reset();
        start();
    }
    void aggregate(const Args &args) override
    {
        if (m_error)
            return;
        if (auto e = check(name(), args, letters())) {
            m_error = *e;
            return;
        }
        take(args);
    }

protected:
    Aggregate() = default;
    virtual const char *name() const = 0;
    virtual const char *letters() const { return "N"; }
    virtual void start() = 0;
    virtual void take(const Args &args) = 0;
    virtual TQREvResult result() const = 0;

    std::optional<TQREvResult> m_error;
};

// SUM(x): the total; an integer while every value was an integer and the total fits.
class SumFunction : public Aggregate
{
protected:
    const char *name() const override { return "SUM"; }
    void start() override { m_int = 0; m_real = 0; m_allInt = true; }
    void take(const Args &args) override
    {
        const TQREvResult &a = args.at(0);
        m_real += a.asDouble();
        if (a.kind == resInt && m_allInt)
            m_int += a.intResult;
        else
            m_allInt = false;
    }
    TQREvResult result() const override
    {
        return m_allInt ? TQREvResult::wholeNumber(m_int) : TQREvResult::floating(m_real);
    }

private:
    qint64 m_int = 0;
    double m_real = 0;
    bool m_allInt = true;
};

// COUNT: the number of records; arguments are ignored.
class CountFunction : public Aggregate
{
protected:
    const char *name() const override { return "COUNT"; }
    void start() override { m_count = 0; }
    void aggregate(const Args &) override { ++m_count; }
    void take(const Args &) override {}
    TQREvResult result() const override { return TQREvResult::integer(m_count); }

private:
    qint32 m_count = 0;
};

// MAX(x), MIN(x): the largest or smallest value, numbers or texts (not mixed); 0 before
// the first record.
class ExtremeFunction : public Aggregate
{
public:
    explicit ExtremeFunction(bool largest) : m_largest(largest) {}

protected:
    const char *name() const override { return m_largest ? "MAX" : "MIN"; }
    const char *letters() const override { return "V"; }
    void start() override { m_have = false; }
    void take(const Args &args) override
    {
        const TQREvResult &a = args.at(0);
        if (a.isError()) {
            m_error = a;
            return;
        }
        if (!a.isNumber() && a.kind != resString) {
            m_error = TQREvResult::error(QStringLiteral("%1: values must be numbers or texts").arg(QLatin1String(name())));
            return;
        }
        if (!m_have) {
            m_best = a;
            m_have = true;
            return;
        }
        if (a.isNumber() != m_best.isNumber()) {
            m_error = TQREvResult::error(QStringLiteral("%1: numbers and texts cannot be compared").arg(QLatin1String(name())));
            return;
        }
        int c = 0;
        if (a.isNumber())
            c = a.asDouble() < m_best.asDouble() ? -1 : (a.asDouble() > m_best.asDouble() ? 1 : 0);
        else
            c = a.strResult.compare(m_best.strResult);
        if ((m_largest && c > 0) || (!m_largest && c < 0))
            m_best = a;
    }
    TQREvResult result() const override { return m_have ? m_best : TQREvResult::integer(0); }

private:
    bool m_largest;
    bool m_have = false;
    TQREvResult m_best;
};

class MaxFunction : public ExtremeFunction
{
public:
    MaxFunction() : ExtremeFunction(true) {}
};

class MinFunction : public ExtremeFunction
{
public:
    MinFunction() : ExtremeFunction(false) {}
};

// AVERAGE(x): the mean as a floating value; 0 before the first record.
class AverageFunction : public Aggregate
{
protected:
    const char *name() const override { return "AVERAGE"; }
    void start() override { m_sum = 0; m_count = 0; }
    void take(const Args &args) override
    {
        m_sum += args.at(0).asDouble();
        ++m_count;
    }
    TQREvResult result() const override { return TQREvResult::floating(m_count ? m_sum / m_count : 0.0); }

private:
    double m_sum = 0;
    int m_count = 0;
};

template <typename T>
std::unique_ptr<TQREvElementFunction> make()
{
    return std::make_unique<T>();
}

struct FunctionSpec
{
    const char *name;
    const char *types;
    const char *description;
    std::unique_ptr<TQREvElementFunction> (*create)();
};

// One row per function: the evaluator, the expression builder and the help texts all
// read this table, so a function exists in exactly one place.
const FunctionSpec kEngineFunctions[] = {
    {"IF", "5VVV", "IF(<Cond>,<True>,<False>)|Returns True if Cond is true, otherwise False", &make<Plain<fnIf>>},
    {"STR", "7V", "STR(<X>)|Converts X to text", &make<Plain<fnStr>>},
    {"UPPER", "7S", "UPPER(<S>)|Converts S to upper case", &make<Plain<fnUpper>>},
    {"LOWER", "7S", "LOWER(<S>)|Converts S to lower case", &make<Plain<fnLower>>},
    {"PRETTY", "7S", "PRETTY(<S>)|Converts S to lower case with the first letter in upper case", &make<Plain<fnPretty>>},
    {"TIME", "1", "TIME|Returns the current time", &make<Plain<fnTime>>},
    {"DATE", "1", "DATE|Returns the current date", &make<Plain<fnDate>>},
    {"COPY", "7SNN", "COPY(<S>,<Index>,<Count>)|Returns Count characters of S from position Index", &make<Plain<fnCopy>>},
    {"SUM", "3N", "SUM(<X>)|Returns the sum of X over the records printed", &make<SumFunction>},
    {"COUNT", "3", "COUNT|Returns the number of records printed", &make<CountFunction>},
    {"MAX", "3N", "MAX(<X>)|Returns the largest value of X over the records printed", &make<MaxFunction>},
    {"MIN", "3N", "MIN(<X>)|Returns the smallest value of X over the records printed", &make<MinFunction>},
    {"AVERAGE", "3N", "AVERAGE(<X>)|Returns the average of X over the records printed", &make<AverageFunction>},
    {"TRUE", "5", "TRUE|The logical value True", &make<Plain<fnTrue>>},
    {"FALSE", "5", "FALSE|The logical value False", &make<Plain<fnFalse>>},
    {"INT", "2N", "INT(<X>)|Returns the whole part of X", &make<Plain<fnInt>>},
    {"FRAC", "2N", "FRAC(<X>)|Returns the fraction part of X", &make<Plain<fnFrac>>},
    {"SQRT", "2N", "SQRT(<X>)|Returns the square root of X", &make<Plain<fnSqrt>>},
    {"DIV", "2NN", "DIV(<X>,<Y>)|Returns the whole part of X divided by Y", &make<Plain<fnDiv>>},
    {"TYPEOF", "6V", "TYPEOF(<X>)|Returns the kind of X: INTEGER, FLOAT, STRING, BOOLEAN or ERROR", &make<Plain<fnTypeOf>>},
    {"FORMATNUMERIC", "7SN", "FORMATNUMERIC(<Format>,<X>)|Formats the number X by the picture Format", &make<Plain<fnFormatNumeric>>},
};

} // namespace

void registerEngineFunctions(TQRFunctionLibrary &library)
{
    for (const FunctionSpec &f : kEngineFunctions)
        library.registerFunction({f.create, QString::fromLatin1(f.name), QString::fromLatin1(f.description),
                                  QStringLiteral("QLN"), QString::fromLatin1(f.types)});
}

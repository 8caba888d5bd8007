/*
 * Turns the command line into a table name, filter conditions and sort fields, and prints the
 * lines WizardSql::build makes of them. The parser hands over option names, --cond values and
 * positional arguments as separate lists; run walks the names in order and uses the number of
 * conditions built so far as the index into the other two. The counts are checked before that
 * walk, which keeps its indexes in range. No SQL is printed until the arguments have passed their
 * checks.
 */
#include "../cliarguments.h"
#include "../clicommand.h"

#include "elements/databasesettings.h"
#include "reportfile/wizardsql.h"

#include <QMetaEnum>

// Prints the SQL the query wizard generates. A condition is "--cond FIELD OP DATATYPE
// VALUE": the parser takes FIELD as the option's value and leaves OP, DATATYPE and VALUE
// as the next three positional arguments, so the n-th condition owns the n-th three.
// "--or" and "--ci" belong to the condition that follows them in the order given.
namespace {
const QString kTable = QStringLiteral("table");
const QString kDelimiters = QStringLiteral("delimiters");
const QString kOr = QStringLiteral("or");
const QString kCi = QStringLiteral("ci");
const QString kCond = QStringLiteral("cond");
const QString kOrder = QStringLiteral("order");
constexpr int kConditionTail = 3;   // OP DATATYPE VALUE

void declare(QCommandLineParser &parser)
{
    parser.addOptions({
        {kTable, QStringLiteral("The table (required)."), QStringLiteral("NAME")},
        {kDelimiters, QStringLiteral("How names are quoted: delSingleQuotes (default), delDoubleQuotes, delAccess, ..."),
         QStringLiteral("TYPE")},
        {kOr, QStringLiteral("The next condition joins with OR.")},
        {kCi, QStringLiteral("The next condition ignores case.")},
        {kCond, QStringLiteral("A condition: FIELD OP DATATYPE VALUE (OP and DATATYPE are codes; \\0 in VALUE "
                               "separates BETWEEN/IN items); may be given again."),
         QStringLiteral("FIELD")},
        {kOrder, QStringLiteral("Sorts by FIELD, descending with a leading '-'; may be given again."),
         QStringLiteral("FIELD")},
    });
}

// A number from 0 to 255, or nothing.
bool byteArgument(const QString &text, quint8 &value)
{
    // The range is checked before narrowing: 256 cast straight to quint8 would become 0 and pass
    // as a valid code. Text that is no number, or overflows int, clears ok. On failure value keeps
    // what it had.
    bool ok = false;
    const int n = text.toInt(&ok);
    if (!ok || n < 0 || n > 255)
        return false;
    value = quint8(n);
    return true;
}

int run(const CliArguments &args)
{
    TQRDatabaseSettings settings;
    settings.setDelimiterType(TQRDatabaseSettings::delSingleQuotes);
    if (args.isSet(kDelimiters)) {
        // The enum's own key names are looked up at run time, so the option must spell one
        // exactly, capitals included.
        const QMetaEnum types = QMetaEnum::fromType<TQRDatabaseSettings::TQRDDatabaseDelimiterType>();
        bool ok = false;
        const int t = types.keyToValue(args.value(kDelimiters).toLatin1().constData(), &ok);
        if (!ok)
            return cliFail(QStringLiteral("unknown delimiter type '%1'").arg(args.value(kDelimiters)));
        settings.setDelimiterType(TQRDatabaseSettings::TQRDDatabaseDelimiterType(t));
    }

    const QStringList fields = args.values(kCond);
    const QStringList tails = args.positional();
    // Without a --cond every positional argument is a stray, so the first can be named in the
    // message.
    if (fields.isEmpty() && !tails.isEmpty())
        return args.usageError(QStringLiteral("unexpected argument '%1'").arg(tails.first()));
    // Two conditions need exactly six positional arguments; with five or seven there is no telling
    // which condition is wrong, so the general form is shown instead.
    if (tails.size() != fields.size() * kConditionTail)
        return cliFail(QStringLiteral("unexpected argument '--cond' (a condition is --cond FIELD OP DATATYPE VALUE; "
                                      "usage: quillon-cli %1)").arg(args.command().usage));
    QList<TWizQueryFilter> conditions;
    bool nextOr = false, nextCi = false;
    // Option names are needed in the order given because --or and --ci carry no value that would
    // tie them to a condition.
    for (const QString &option : args.optionNames()) {
        if (option == kOr) {
            nextOr = true;
        } else if (option == kCi) {
            nextCi = true;
        } else if (option == kCond) {
            // With two conditions already built n is 2: the field is the third --cond value and
            // the tail is positional arguments 6 to 8, counted from 0.
            const qsizetype n = conditions.size();
            const QStringList tail = tails.mid(n * kConditionTail, kConditionTail);
            TWizQueryFilter f;
            f.FieldName = fields.at(n);
            // byteArgument fills f.Operator first; the second test then narrows 0 to 255 down to
            // the known operators.
            if (!byteArgument(tail.at(0), f.Operator) || f.Operator >= TWizQueryFilter::kOperatorCount)
                return cliFail(QStringLiteral("unknown operator code '%1'").arg(tail.at(0)));
            if (!byteArgument(tail.at(1), f.DataType))
                return cliFail(QStringLiteral("unknown data type code '%1'").arg(tail.at(1)));
            f.Value = tail.at(2);
            // The separator is typed as two plain characters, a backslash and a zero, and becomes
            // the single one the filter expects.
            f.Value.replace(QLatin1String("\\0"), QString(TWizQueryFilter::kListSeparator));
            f.OrConnection = nextOr;
            // Stored the other way round: --ci asks to ignore case, the field says whether case
            // counts.
            f.CaseSensitive = !nextCi;
            // Both flags last for one condition only, so a later --cond starts again without them.
            nextOr = nextCi = false;
            conditions << f;
        }
    }
    const QString table = args.value(kTable);
    if (table.isEmpty())
        return cliFail(QStringLiteral("--table is required"));
    // A flag still set after the walk had no condition behind it and would otherwise be dropped
    // silently.
    if (nextOr || nextCi)
        return cliFail(QStringLiteral("--or and --ci go before a --cond"));
    for (const QString &line : WizardSql::build(table, conditions, args.values(kOrder), settings))
        cliPrint(line);
    return 0;
}

const CliCommandRegistration registration(
    {QStringLiteral("wizard-sql"),
     QStringLiteral("wizard-sql --table NAME [--delimiters TYPE] [[--or] [--ci] --cond FIELD OP DATATYPE VALUE]... "
                    "[--order [-]FIELD]..."),
     QStringLiteral("Prints the SQL the query wizard generates; OP and DATATYPE are codes, \\0 in VALUE separates "
                    "BETWEEN/IN items."),
     &declare, &run});
} // namespace

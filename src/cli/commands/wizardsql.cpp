#include "../clicommand.h"

#include "elements/databasesettings.h"
#include "reportfile/wizardsql.h"

#include <QMetaEnum>

namespace {

const char kUsage[] = "wizard-sql --table NAME [--delimiters TYPE] [[--or] [--ci] --cond FIELD OP DATATYPE VALUE]... "
                      "[--order [-]FIELD]...";

// A number from 0 to 255, or nothing.
bool byteArgument(const QString &text, quint8 &value)
{
    bool ok = false;
    const int n = text.toInt(&ok);
    if (!ok || n < 0 || n > 255)
        return false;
    value = quint8(n);
    return true;
}

int run(const QStringList &args)
{
    QString table;
    TQRDatabaseSettings settings;
    settings.setDelimiterType(TQRDatabaseSettings::delSingleQuotes);
    QList<TWizQueryFilter> conditions;
    QStringList order;
    bool nextOr = false, nextCi = false;
    const QMetaEnum types = QMetaEnum::fromType<TQRDatabaseSettings::TQRDDatabaseDelimiterType>();

    for (int i = 0; i < args.size(); ++i) {
        const QString &a = args.at(i);
        const auto need = [&](int n) { return i + n < args.size(); };
        if (a == QLatin1String("--table") && need(1)) {
            table = args.at(++i);
        } else if (a == QLatin1String("--delimiters") && need(1)) {
            bool ok = false;
            const int t = types.keyToValue(args.at(++i).toLatin1().constData(), &ok);
            if (!ok)
                return cliFail(QStringLiteral("unknown delimiter type '%1'").arg(args.at(i)));
            settings.setDelimiterType(TQRDatabaseSettings::TQRDDatabaseDelimiterType(t));
        } else if (a == QLatin1String("--or")) {
            nextOr = true;
        } else if (a == QLatin1String("--ci")) {
            nextCi = true;
        } else if (a == QLatin1String("--cond") && need(4)) {
            TWizQueryFilter f;
            f.FieldName = args.at(i + 1);
            if (!byteArgument(args.at(i + 2), f.Operator) || f.Operator >= TWizQueryFilter::kOperatorCount)
                return cliFail(QStringLiteral("unknown operator code '%1'").arg(args.at(i + 2)));
            if (!byteArgument(args.at(i + 3), f.DataType))
                return cliFail(QStringLiteral("unknown data type code '%1'").arg(args.at(i + 3)));
            f.Value = args.at(i + 4);
            f.Value.replace(QLatin1String("\\0"), QString(TWizQueryFilter::kListSeparator));
            f.OrConnection = nextOr;
            f.CaseSensitive = !nextCi;
            nextOr = nextCi = false;
            conditions << f;
            i += 4;
        } else if (a == QLatin1String("--order") && need(1)) {
            order << args.at(++i);
        } else {
            return cliFail(QStringLiteral("unexpected argument '%1' (usage: quillon-cli %2)").arg(a, QLatin1String(kUsage)));
        }
    }
    if (table.isEmpty())
        return cliFail(QStringLiteral("--table is required"));
    if (nextOr || nextCi)
        return cliFail(QStringLiteral("--or and --ci go before a --cond"));
    for (const QString &line : WizardSql::build(table, conditions, order, settings))
        cliPrint(line);
    return 0;
}

const CliCommandRegistration registration(
    {QStringLiteral("wizard-sql"),
     QLatin1String(kUsage),
     QStringLiteral("Prints the SQL the query wizard generates; OP and DATATYPE are codes, \\0 in VALUE separates BETWEEN/IN items."),
     &run});

} // namespace

#include "../clicommand.h"

#include "../clidata.h"

#include "core/form.h"
#include "engine/evaluator.h"

#include <QFileInfo>

// Evaluates one expression and prints its result as "kind:value". With --data, every
// table of the folder (or server) is a dataset named after its file name without the
// extension ("bookings.Room"). An error result is printed like any other result; only a
// data folder that cannot be opened fails the command.
namespace {
int run(const QStringList &args);
const CliCommand kCommand{QStringLiteral("eval"), QStringLiteral("eval EXPRESSION [--data FOLDER|URL]"),
                          QStringLiteral("Evaluates an expression, over the tables of a database when given."), &run};
const CliCommandRegistration registration(kCommand);

int run(const QStringList &args)
{
    QString expression;
    QString data;
    bool haveExpression = false;
    for (int i = 0; i < args.size(); ++i) {
        if (args.at(i) == QLatin1String("--data")) {
            if (i + 1 >= args.size())
                return cliUsage(kCommand);
            data = args.at(++i);
        } else if (!haveExpression) {
            expression = args.at(i);
            haveExpression = true;
        } else {
            return cliUsage(kCommand);
        }
    }
    if (!haveExpression)
        return cliUsage(kCommand);

    Form form;
    QList<TDataSet *> dataSets;
    QString error;
    if (!data.isEmpty() && !OpenAllTables(data, form, dataSets, &error))
        return cliFail(error);

    TQREvaluator evaluator;
    evaluator.setDataSets(dataSets);
    cliPrint(resultToKindValue(evaluator.calculate(expression)));
    return 0;
}
}

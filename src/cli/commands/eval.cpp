#include "../cliarguments.h"
#include "../clicommand.h"
#include "../clidata.h"

#include "core/form.h"
#include "engine/evaluator.h"

// Evaluates one expression and prints its result as "kind:value". With --data, every
// table of the folder (or server) is a dataset named after its file name without the
// extension ("bookings.Room"). An error result is printed like any other result; only a
// data folder that cannot be opened fails the command.
namespace {
const QString kData = QStringLiteral("data");

void declare(QCommandLineParser &parser)
{
    parser.addPositionalArgument(QStringLiteral("EXPRESSION"), QStringLiteral("The expression, as one argument."));
    parser.addOption({kData, QStringLiteral("Every table of the database is a dataset."), QStringLiteral("FOLDER|URL")});
}

int run(const CliArguments &args)
{
    QString expression;
    if (const int code = args.onePositional(QStringLiteral("the expression"), expression))
        return code;
    const QString data = args.value(kData);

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

const CliCommandRegistration registration(
    {QStringLiteral("eval"), QStringLiteral("eval EXPRESSION [--data FOLDER|URL]"),
     QStringLiteral("Evaluates an expression, over the tables of a database when given."), &declare, &run});
}

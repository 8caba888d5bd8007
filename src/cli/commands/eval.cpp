#include "../clicommand.h"

#include "core/form.h"
#include "data/dataerror.h"
#include "data/session.h"
#include "data/table.h"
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

// "bookings.DAT" -> "bookings"; names that are no identifiers get one.
QString dataSetName(const QString &tableName, Form &form)
{
    QString base = tableName.section(u'.', 0, 0);
    for (QChar &c : base)
        if (!c.isLetterOrNumber() && c != u'_')
            c = u'_';
    if (base.isEmpty() || base.at(0).isDigit())
        base.prepend(u'T');
    QString name = base;
    for (int n = 1; form.findComponent(name); ++n)
        name = base + QString::number(n);
    return name;
}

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
    if (!data.isEmpty()) {
        try {
            const QStringList tables = TDBISAMSession::defaultSession()->tableNames(data);
            for (const QString &table : tables) {
                auto *t = new TDBISAMTable(&form);
                t->setName(dataSetName(table, form));
                t->setDatabaseName(data);
                t->setTableName(table);
                t->open();
                dataSets << t;
            }
        } catch (const EDatabaseError &e) {
            return cliFail(e.message());
        }
    }

    TQREvaluator evaluator;
    evaluator.setDataSets(dataSets);
    cliPrint(resultToKindValue(evaluator.calculate(expression)));
    return 0;
}
}

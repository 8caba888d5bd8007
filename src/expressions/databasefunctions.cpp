#include "componentlookup.h"
#include "designerfunctionbodies.h"
#include "functionarguments.h"

#include "data/field.h"
#include "data/query.h"
#include "data/table.h"

#include <QRegularExpression>

namespace DesignerFunctions {

namespace {

TQREvResult noDataSet(const char *name, const QString &dataSet)
{
    return TQREvResult::error(QStringLiteral("%1: no dataset '%2'").arg(QLatin1String(name), dataSet));
}

// The field FIELD of the dataset TABLE found by the typed lookup; null when none.
TField *fieldOf(const QString &dataSetName, const QString &fieldName)
{
    auto *dataSet = ComponentLookup::typed<TDataSet>(dataSetName, fieldName);
    return dataSet ? dataSet->findField(fieldName) : nullptr;
}

TQREvResult noField(const char *name, const QString &dataSet, const QString &field)
{
    return TQREvResult::error(
        QStringLiteral("%1: no dataset '%2' with a field '%3'").arg(QLatin1String(name), dataSet, field));
}

} // namespace

// QUERYPARAM(Q, P): the parameter's value as text; a parameter without a value is empty.
TQREvResult queryParam(const Args &args)
{
    if (auto e = checkArguments("QUERYPARAM", args, "SS"))
        return *e;
    auto *query = ComponentLookup::typed<TDBISAMQuery>(args.at(0).strResult);
    if (!query)
        return TQREvResult::error(QStringLiteral("QUERYPARAM: no query '%1'").arg(args.at(0).strResult));
    const TParam *param = query->params().findParam(args.at(1).strResult);
    if (!param)
        return TQREvResult::error(QStringLiteral("Parameter '%1' not found").arg(args.at(1).strResult));
    return TQREvResult::text(param->isNull() ? QString() : param->asString());
}

// RECORDCOUNT(DS): tables and queries only.
TQREvResult recordCount(const Args &args)
{
    if (auto e = checkArguments("RECORDCOUNT", args, "S"))
        return *e;
    auto *dataSet = ComponentLookup::typed<TDataSet>(args.at(0).strResult);
    if (!dataSet)
        return noDataSet("RECORDCOUNT", args.at(0).strResult);
    if (!qobject_cast<TDBISAMTable *>(dataSet) && !qobject_cast<TDBISAMQuery *>(dataSet))
        return TQREvResult::error(
            QStringLiteral("RECORDCOUNT: '%1' is neither a table nor a query").arg(args.at(0).strResult));
    return TQREvResult::integer(dataSet->recordCount());
}

TQREvResult isNull(const Args &args)
{
    if (auto e = checkArguments("ISNULL", args, "SS"))
        return *e;
    TField *field = fieldOf(args.at(0).strResult, args.at(1).strResult);
    if (!field)
        return noField("ISNULL", args.at(0).strResult, args.at(1).strResult);
    return TQREvResult::boolean(field->isNull());
}

// FIELDLEN: the declared size (characters of a text field; 0 for types without a size).
TQREvResult fieldLen(const Args &args)
{
    if (auto e = checkArguments("FIELDLEN", args, "SS"))
        return *e;
    TField *field = fieldOf(args.at(0).strResult, args.at(1).strResult);
    if (!field)
        return noField("FIELDLEN", args.at(0).strResult, args.at(1).strResult);
    return TQREvResult::integer(field->size());
}

// MEMOLINE(TABLE, FIELD, LINENO): line LINENO (from 1) of a memo or other blob field; a
// line that does not exist is empty. Fields of other types do not hold lines: error.
TQREvResult memoLine(const Args &args)
{
    if (auto e = checkArguments("MEMOLINE", args, "SSI"))
        return *e;
    TField *field = fieldOf(args.at(0).strResult, args.at(1).strResult);
    if (!field)
        return noField("MEMOLINE", args.at(0).strResult, args.at(1).strResult);
    if (!qobject_cast<TBlobField *>(field))
        return TQREvResult::error(QStringLiteral("MEMOLINE: field '%1' holds no lines of text").arg(field->fieldName()));
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\n|\r"));
    QStringList lines = field->asString().split(lineBreak);
    // A text ending with a line break has no empty line after it.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    const qint32 lineNo = args.at(2).intResult;
    if (lineNo < 1 || lineNo > lines.size())
        return TQREvResult::text(QString());
    return TQREvResult::text(lines.at(lineNo - 1));
}

TQREvResult eof(const Args &args)
{
    if (auto e = checkArguments("EOF", args, "S"))
        return *e;
    auto *dataSet = ComponentLookup::typed<TDataSet>(args.at(0).strResult);
    if (!dataSet)
        return noDataSet("EOF", args.at(0).strResult);
    return TQREvResult::boolean(dataSet->eof());
}

} // namespace DesignerFunctions

/*
 * Evaluates expressions for a report and expands text templates with the results. An evaluation
 * first gathers the datasets the report offers, hands them to a fresh evaluator and turns a
 * database failure into an error value. The truth and text helpers reduce that result to what a
 * condition or a printed line needs, and template expansion goes through the text helper. No state
 * is kept between calls, so a dataset added to the form counts from the next evaluation on.
 */
#include "expressionroutines.h"

#include "reportloaderlink.h"

#include "engine/evaluator.h"
#include "engine/quickrep.h"

#include "core/stringlist.h"
#include "data/dataset.h"
#include "data/datasource.h"
#include "data/field.h"
#include "data/dataerror.h"

namespace {
const QString kMark = QStringLiteral("%%");
const QString kDelete = QStringLiteral("%DEL");

bool hasVisibleField(const TDataSet *dataSet)
{
    for (const TField *f : dataSet->fields())
        if (f->visible())
            return true;
    // A closed dataset without persistent fields shows its columns once it opens.
    return dataSet->fields().isEmpty();
}

// Ignores null and keeps the place of the first entry, so callers can offer the same dataset from
// several sources.
void addOnce(QList<TDataSet *> &list, TDataSet *dataSet)
{
    if (dataSet && !list.contains(dataSet))
        list << dataSet;
}

// The class library's Trim: every character up to the blank counts as blank.
QString trimmedBlanks(const QString &s)
{
    // On a text of blanks only, first ends one past last and the result is empty. A no-break space
    // lies above the blank and stays.
    int first = 0, last = int(s.size()) - 1;
    while (first <= last && s.at(first).unicode() <= ' ')
        ++first;
    while (last >= first && s.at(last).unicode() <= ' ')
        --last;
    return s.mid(first, last - first + 1);
}
} // namespace

QList<TDataSet *> ExpressionDataSets(const TQuickRep *report)
{
    QList<TDataSet *> list;
    if (!report)
        return list;
    addOnce(list, report->dataSet());
    for (TDataSet *d : report->dataSets())
        addOnce(list, d);
    if (const Component *form = report->owner()) {
        for (Component *c : form->components()) {
            auto *source = qobject_cast<TDataSource *>(c);
            if (!source || source->name().startsWith(QLatin1String("__")) || !source->dataSet())
                continue;
            // The visibility test applies to data sources only; the report's own datasets and the
            // loader's enter the list without it.
            if (hasVisibleField(source->dataSet()))
                addOnce(list, source->dataSet());
        }
        if (const ReportLoaderLink *loader = FindDesigner(form))
            for (TDataSet *d : loader->additionalDataSets())
                addOnce(list, d);
    }
    return list;
}

TQREvResult EvaluateExpression(const QString &expression, const TQuickRep *report)
{
    if (expression.isEmpty())
        return TQREvResult::error(QStringLiteral("Empty expression"));
    TQREvaluator evaluator;
    evaluator.setDataSets(ExpressionDataSets(report));
    if (report)
        evaluator.setEnvironment(report->functions());
    try {
        // Only database errors are caught here; an exception of another type passes on to the
        // caller.
        return evaluator.calculate(expression);
    } catch (const EDatabaseError &) {
        // A dataset failing underneath is an error value like any other.
        return TQREvResult::error(QStringLiteral("Evaluation failed"));
    }
}

bool ExpressionIsTrue(const QString &expression, const TQuickRep *report)
{
    const TQREvResult r = EvaluateExpression(expression, report);
    // Only a Boolean false gives false: an empty condition is an error and the integer 0 is no
    // Boolean, so both count as true.
    return r.kind == resBool ? r.booResult : true;
}

QString ExpressionAsText(const QString &expression, const TQuickRep *report)
{
    const TQREvResult r = EvaluateExpression(expression, report);
    switch (r.kind) {
    case resString: return r.strResult;
    case resInt: return QString::number(r.intResult);
    default: break;
    }
    return QString();
}

bool ExpressionIsNotText(const QString &expression, const TQuickRep *report)
{
    return EvaluateExpression(expression, report).kind != resString;
}

QString ExpandTemplateLine(const QString &input, const TQuickRep *report)
{
    QString line = input;
    qsizetype from = 0;
    // In "a%%6*7%%b" the opening mark at 1 goes, the closing one is then found at 4 and goes too,
    // and "6*7" becomes "42". The search resumes at 3, behind the value. An empty pair of marks is
    // an empty expression and simply vanishes.
    for (qsizetype p = line.indexOf(kMark, from); p >= 0; p = line.indexOf(kMark, from)) {
        line.remove(p, kMark.size());
        qsizetype q = line.indexOf(kMark, p);
        if (q >= 0)
            line.remove(q, kMark.size());
        else
            q = line.size();
        const QString value = ExpressionAsText(line.mid(p, q - p), report);
        line.replace(p, q - p, value);
        from = p + value.size();
    }
    return line;
}

QStringList ExpandTextTemplate(const QStringList &lines, const TQuickRep *report)
{
    QStringList out;
    out.reserve(lines.size());
    for (const QString &line : lines)
        out << (line.contains(kMark) ? ExpandTemplateLine(line, report) : line);
    // Runs after the expansion, so an expression that yields "%DEL" deletes its line as well.
    // Going backwards keeps the indexes still to be visited valid.
    for (qsizetype i = out.size() - 1; i >= 0; --i)
        if (trimmedBlanks(out.at(i)) == kDelete)
            out.removeAt(i);
    for (QString &line : out)
        line.remove(kDelete, Qt::CaseSensitive);
    return out;
}

// Overwrites the list with the expanded lines; a caller that needs the template again must keep a
// copy. A null list is ignored.
void ExpandTextTemplate(TStringList *lines, const TQuickRep *report)
{
    if (lines)
        lines->setLines(ExpandTextTemplate(lines->lines(), report));
}

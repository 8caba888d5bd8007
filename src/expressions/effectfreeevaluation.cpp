/*
 * Computes an expression with the functions that would act on the report replaced. The text is
 * parsed into a tree, and the named expressions reachable from it are searched for such functions;
 * a hit ends in an error before the tree is evaluated. Otherwise the matching call nodes get a
 * StandIn, and the tree runs while VariablesKept holds a copy of the script variables. The table
 * kStandIns drives both the search and the replacement, so a new function with effects needs a row
 * there.
 */
#include "effectfreeevaluation.h"

#include "functionarguments.h"
#include "variablestore.h"

#include "elements/expressionroutines.h"
#include "engine/environment.h"
#include "engine/evaluator.h"
#include "engine/evparser.h"
#include "engine/quickrep.h"

#include "data/dataerror.h"

#include <iterator>
#include <memory>

namespace {

enum class StandInValue { EmptyText, True, ThirdArgument };

// The name marks a function as having effects; the other columns tell StandIn what to accept and
// return. ThirdArgument needs a row with at least three letters.
struct StandInRow
{
    const char *name;
    const char *letters;   // as the real function checks them
    StandInValue value;
};

// The functions whose effect reaches beyond the expression's value.
const StandInRow kStandIns[] = {
    {"NEWPAGE", "", StandInValue::EmptyText},
    {"RESETEXPR", "S", StandInValue::EmptyText},
    {"SETCOLOR", "SI", StandInValue::True},
    {"SETFONTCOLOR", "SI", StandInValue::True},
    {"SETFONTSIZE", "SI", StandInValue::True},
    {"SETFONT", "SS", StandInValue::True},
    {"SETFONTSTYLE", "SBBBB", StandInValue::True},
    {"SETBOOLPROP", "SSB", StandInValue::ThirdArgument},
    {"SETINTPROP", "SSI", StandInValue::ThirdArgument},
    {"SETFLOATPROP", "SSF", StandInValue::ThirdArgument},
    {"SETSTRPROP", "SSS", StandInValue::ThirdArgument},
};

class StandIn : public TQREvElementFunction
{
public:
    explicit StandIn(const StandInRow &row) : m_row(row) {}
    TQREvResult calculate(const TQREvArguments &args) override
    {
        // This check is what makes args.at(2) valid below: the ThirdArgument rows carry three
        // letters, so SETINTPROP with two arguments leaves with an error before the switch.
        if (auto e = checkArguments(m_row.name, args, m_row.letters))
            return *e;
        switch (m_row.value) {
        case StandInValue::EmptyText: return TQREvResult::text(QString());
        case StandInValue::True: return TQREvResult::boolean(true);
        case StandInValue::ThirdArgument: return args.at(2);
        }
        return TQREvResult::error(QString());
    }

private:
    // Refers to an element of kStandIns, which has static storage and so outlives the tree holding
    // this object.
    const StandInRow &m_row;
};

const StandInRow *standInFor(const QString &name)
{
    for (const StandInRow &row : kStandIns)
        if (name.compare(QLatin1String(row.name), Qt::CaseInsensitive) == 0)
            return &row;
    return nullptr;
}

// Puts the variable store back as it was when the scope began.
class VariablesKept
{
public:
    VariablesKept() : m_saved(VariableStore::instance().variables()) {}
    ~VariablesKept()
    {
        VariableStore &store = VariableStore::instance();
        // Emptying the store first drops variables the run created. If A was 1 and the run set A
        // to 2 and B to 3, both go and A comes back as 1. The list is read anew on each pass
        // because remove changes it.
        while (!store.variables().isEmpty())
            store.remove(store.variables().constFirst().name);
        for (const VariableStore::Variable &v : m_saved)
            store.set(v.name, v.value);
    }
    VariablesKept(const VariablesKept &) = delete;
    VariablesKept &operator=(const VariablesKept &) = delete;

private:
    QList<VariableStore::Variable> m_saved;
};

QString namedExpressionText(const QString &name, const TQuickRep *report)
{
    // The report's own name hides a global one, even when its text is empty.
    const TQREnvironment *own = report ? report->functions() : nullptr;
    if (own && own->contains(name))
        return own->expression(name);
    return QRGlobalEnvironment().expression(name);
}

// The first named expression reached from `root`, directly or through other names, that
// calls a function with effects. Named expressions run through evaluators of their own,
// out of reach of the stand-ins, so such an expression cannot be validated safely.
QString namedExpressionWithEffects(EvNode &root, TQREvaluator &evaluator, const TQuickRep *report, int depth)
{
    QString found;
    // Ends the recursion for names that refer to each other in a circle.
    if (depth > TQREvaluator::kMaxNamedDepth)
        return found;
    root.visit([&](EvNode &node) {
        auto *name = dynamic_cast<EvName *>(&node);
        if (!found.isEmpty() || !name || !name->dataSet.isEmpty())
            return;
        const QString text = namedExpressionText(name->name, report);
        if (text.isEmpty())
            return;
        QString error;
        EvNodePtr named = parseExpression(text, &evaluator, &error);
        if (!named)
            return;
        bool effects = false;
        named->visit([&effects](EvNode &inner) {
            if (auto *call = dynamic_cast<EvFunctionCall *>(&inner))
                effects = effects || standInFor(call->name);
        });
        // Records the name met at this level, not the one deeper down: if A uses B and B calls
        // NEWPAGE, the error names A, which is what the evaluated text contains.
        if (effects || !namedExpressionWithEffects(*named, evaluator, report, depth + 1).isEmpty())
            found = name->name;
    });
    return found;
}

} // namespace

TQREvResult EvaluateWithoutEffects(const QString &text, const TQuickRep *report)
{
    TQREvaluator evaluator;
    evaluator.setDataSets(ExpressionDataSets(report));
    if (report)
        evaluator.setEnvironment(report->functions());
    QString parseError;
    EvNodePtr root = parseExpression(text, &evaluator, &parseError);
    if (!root)
        return TQREvResult::error(parseError);
    const QString named = namedExpressionWithEffects(*root, evaluator, report, 0);
    if (!named.isEmpty())
        return TQREvResult::error(
            QStringLiteral("The variable %1 changes the report when it runs, so it is not computed here").arg(named));
    root->visit([&evaluator](EvNode &node) {
        auto *call = dynamic_cast<EvFunctionCall *>(&node);
        if (!call)
            return;
        if (const StandInRow *row = standInFor(call->name)) {
            call->function = std::make_unique<StandIn>(*row);
            call->function->setEvaluator(&evaluator);
        }
    });
    // Declared after the evaluator and the tree, so the variables are restored before those are
    // destroyed, also when evaluate throws.
    VariablesKept kept;
    try {
        return root->evaluate(evaluator);
    } catch (const EDatabaseError &e) {
        return TQREvResult::error(e.message());
    }
}


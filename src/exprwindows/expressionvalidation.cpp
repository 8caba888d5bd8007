#include "expressionvalidation.h"

#include "expressiontext.h"

#include "elements/expressionroutines.h"
#include "engine/evaluator.h"
#include "engine/evparser.h"
#include "engine/quickrep.h"
#include "expressions/functionarguments.h"
#include "expressions/variablestore.h"

#include "data/dataerror.h"

#include <iterator>
#include <memory>

namespace {

enum class StandInValue { EmptyText, True, ThirdArgument };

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

// Still checks the arguments, so that a wrong call is reported, and then returns a fixed value or
// its third argument without doing anything else.
class StandIn : public TQREvElementFunction
{
public:
    explicit StandIn(const StandInRow &row) : m_row(row) {}
    TQREvResult calculate(const TQREvArguments &args) override
    {
        if (auto e = checkArguments(m_row.name, args, m_row.letters))
            return *e;
        switch (m_row.value) {
        case StandInValue::EmptyText: return TQREvResult::text(QString());
        case StandInValue::True: return TQREvResult::boolean(true);
        // Relies on checkArguments having turned away calls with fewer than three arguments.
        case StandInValue::ThirdArgument: return args.at(2);
        }
        return TQREvResult::error(QString());
    }

private:
    // A reference is enough, as the rows live in the static table kStandIns.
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
        // Emptied first, because setting the saved values alone would leave variables that were
        // added in between.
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

TQREvResult evaluateWithoutEffects(const QString &text, const TQuickRep *report)
{
    TQREvaluator evaluator;
    evaluator.setDataSets(ExpressionDataSets(report));
    if (report)
        evaluator.setEnvironment(report->functions());
    QString parseError;
    EvNodePtr root = parseExpression(text, &evaluator, &parseError);
    if (!root)
        return TQREvResult::error(parseError);
    // The swap has to come between parsing and evaluating. Nested calls matter too, hence the walk
    // over the tree instead of a look at the root.
    root->visit([&evaluator](EvNode &node) {
        auto *call = dynamic_cast<EvFunctionCall *>(&node);
        if (!call)
            return;
        if (const StandInRow *row = standInFor(call->name)) {
            call->function = std::make_unique<StandIn>(*row);
            // The replacement is a new object and does not inherit the evaluator of the function
            // it displaces.
            call->function->setEvaluator(&evaluator);
        }
    });
    // The destructor restores the variables on a normal return and on an exception alike.
    VariablesKept kept;
    try {
        return root->evaluate(evaluator);
    } catch (const EDatabaseError &e) {
        // A database failure becomes an ordinary error result; other exceptions pass through to
        // the caller.
        return TQREvResult::error(e.message());
    }
}

} // namespace

ExpressionValidation validateExpression(const QString &expression, const TQuickRep *report)
{
    ExpressionValidation v;
    // Lengths are kept so that a fault at position 5 is character 4 of the expression as passed
    // in.
    v.result = evaluateWithoutEffects(ExpressionText::joinLines(expression, true), report);
    v.message = ExpressionText::validationMessage(v.result);
    if (v.result.isError())
        v.errorIndex = ExpressionText::errorIndex(v.result.errorMessage());
    return v;
}

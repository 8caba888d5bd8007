/*
 * Evaluates the nodes of a parsed expression and defines the order in which they are visited. Each
 * node evaluates its children and combines their results, and a fault travels upward as an error
 * result, so operators hand on the first one they meet. Names are looked up at evaluation time in
 * the evaluator passed down the tree, which makes the same tree give new values as the datasets
 * move. A name that stands for another expression owns a nested evaluator, which keeps that
 * expression's tree and totals between evaluations. visit hands over children before their parent,
 * an order that nested aggregates rely on.
 */
#include "evnodes.h"

#include "environment.h"
#include "evaluator.h"

#include "data/dataset.h"
#include "data/field.h"

#include <exception>

namespace {

QString at(int position)
{
    return QStringLiteral(" at position %1").arg(position);
}

TQREvResult mismatch(EvOperator op, const TQREvResult &a, const TQREvResult &b, int position)
{
    return TQREvResult::error(QStringLiteral("Type mismatch: %1 %2 %3")
                                  .arg(resultKindName(a.kind), operatorText(op), resultKindName(b.kind))
                              + at(position));
}

// Gives -1, 0 or 1, so numbers and texts can share relationHolds. With an integer and a floating
// value both are compared as floating: 2 against 2.5 gives -1.
int compareNumbers(const TQREvResult &a, const TQREvResult &b)
{
    if (a.kind == resInt && b.kind == resInt)
        return a.intResult < b.intResult ? -1 : (a.intResult > b.intResult ? 1 : 0);
    const double x = a.asDouble();
    const double y = b.asDouble();
    return x < y ? -1 : (x > y ? 1 : 0);
}

// Only the sign of c counts, since a text comparison may give any negative or positive number. For
// c = -1 the relations <, <= and <> hold.
bool relationHolds(EvOperator op, int c)
{
    switch (op) {
    case EvOperator::Equal: return c == 0;
    case EvOperator::NotEqual: return c != 0;
    case EvOperator::Less: return c < 0;
    case EvOperator::Greater: return c > 0;
    case EvOperator::LessEqual: return c <= 0;
    case EvOperator::GreaterEqual: return c >= 0;
    default: return false;
    }
}

// A field's value of the current record in the kind that suits its type. Null reads as
// the type's empty value (0, '', False), as fields read it.
TQREvResult fieldResult(const TField *field)
{
    switch (field->dataType()) {
    case Db::ftSmallint: case Db::ftInteger: case Db::ftWord: case Db::ftAutoInc: case Db::ftLargeint:
        return TQREvResult::wholeNumber(field->asInteger());
    case Db::ftFloat: case Db::ftCurrency: case Db::ftBCD:
        return TQREvResult::floating(field->asFloat());
    case Db::ftBoolean:
        return TQREvResult::boolean(field->asBoolean());
    case Db::ftBytes: case Db::ftVarBytes: case Db::ftBlob: case Db::ftGraphic: case Db::ftParadoxOle:
    case Db::ftDBaseOle: case Db::ftTypedBinary: case Db::ftCursor: case Db::ftUnknown:
        return TQREvResult::error(QStringLiteral("Field %1 holds binary data").arg(field->fieldName()));
    // Types not listed above, dates among them, are read as text.
    default:
        return TQREvResult::text(field->asString());
    }
}

} // namespace

QString operatorText(EvOperator op)
{
    switch (op) {
    case EvOperator::Add: case EvOperator::Plus: return QStringLiteral("+");
    case EvOperator::Subtract: case EvOperator::Negate: return QStringLiteral("-");
    case EvOperator::Multiply: return QStringLiteral("*");
    case EvOperator::Divide: return QStringLiteral("/");
    case EvOperator::And: return QStringLiteral("AND");
    case EvOperator::Or: return QStringLiteral("OR");
    case EvOperator::Not: return QStringLiteral("NOT");
    case EvOperator::Equal: return QStringLiteral("=");
    case EvOperator::NotEqual: return QStringLiteral("<>");
    case EvOperator::Less: return QStringLiteral("<");
    case EvOperator::Greater: return QStringLiteral(">");
    case EvOperator::LessEqual: return QStringLiteral("<=");
    case EvOperator::GreaterEqual: return QStringLiteral(">=");
    }
    return QString();
}

// Integers stay integers while the result fits in 32 bits and become floating beyond;
// "/" always gives a floating result (DIV divides whole numbers).
TQREvResult applyBinary(EvOperator op, const TQREvResult &a, const TQREvResult &b, int position)
{
    // Errors are passed on before the kinds are looked at, otherwise a fault inside an operand
    // would be reported as a type mismatch. When both sides are faulty, the left one is reported.
    if (a.isError())
        return a;
    if (b.isError())
        return b;
    const bool numbers = a.isNumber() && b.isNumber();
    const bool integers = a.kind == resInt && b.kind == resInt;
    switch (op) {
    // The one arithmetic operator that also takes texts, and then only two of them: 'a' + 'b'
    // gives 'ab', while 'a' + 1 is a mismatch.
    case EvOperator::Add:
        if (a.kind == resString && b.kind == resString)
            return TQREvResult::text(a.strResult + b.strResult);
        // Widened before adding, so the sum cannot overflow: 2147483647 + 1 is 2147483648 in 64
        // bits, which wholeNumber then gives as floating.
        if (integers)
            return TQREvResult::wholeNumber(qint64(a.intResult) + b.intResult);
        if (numbers)
            return TQREvResult::floating(a.asDouble() + b.asDouble());
        return mismatch(op, a, b, position);
    case EvOperator::Subtract:
        if (integers)
            return TQREvResult::wholeNumber(qint64(a.intResult) - b.intResult);
        if (numbers)
            return TQREvResult::floating(a.asDouble() - b.asDouble());
        return mismatch(op, a, b, position);
    case EvOperator::Multiply:
        if (integers)
            return TQREvResult::wholeNumber(qint64(a.intResult) * b.intResult);
        if (numbers)
            return TQREvResult::floating(a.asDouble() * b.asDouble());
        return mismatch(op, a, b, position);
    case EvOperator::Divide:
        if (!numbers)
            return mismatch(op, a, b, position);
        // Compared as floating, so an integer 0 and 0.0 are both caught. Two integers still give a
        // floating result: 7 / 2 is 3.5 and 6 / 2 is 3.0.
        if (b.asDouble() == 0)
            return TQREvResult::error(QStringLiteral("Division by zero") + at(position));
        return TQREvResult::floating(a.asDouble() / b.asDouble());
    case EvOperator::And:
    case EvOperator::Or:
        // Both sides must be logical even when the left one settles the result: False AND 5 is a
        // mismatch, not False.
        if (a.kind != resBool || b.kind != resBool)
            return mismatch(op, a, b, position);
        return TQREvResult::boolean(op == EvOperator::And ? (a.booResult && b.booResult) : (a.booResult || b.booResult));
    case EvOperator::Equal:
    case EvOperator::NotEqual:
    case EvOperator::Less:
    case EvOperator::Greater:
    case EvOperator::LessEqual:
    case EvOperator::GreaterEqual: {
        // Two numbers, two texts or two logical values can be compared; other pairs are a
        // mismatch. Texts are case-sensitive, so 'a' = 'A' is False, and False sorts before True
        // because 0 - 1 is -1.
        int c = 0;
        if (numbers)
            c = compareNumbers(a, b);
        else if (a.kind == resString && b.kind == resString)
            c = a.strResult.compare(b.strResult, Qt::CaseSensitive);
        else if (a.kind == resBool && b.kind == resBool)
            c = int(a.booResult) - int(b.booResult);
        else
            return mismatch(op, a, b, position);
        return TQREvResult::boolean(relationHolds(op, c));
    }
    default:
        break;
    }
    return mismatch(op, a, b, position);
}

TQREvResult applyUnary(EvOperator op, const TQREvResult &a, int position)
{
    if (a.isError())
        return a;
    const QString wrongKind = QStringLiteral("Type mismatch: %1 %2").arg(operatorText(op), resultKindName(a.kind)) + at(position);
    switch (op) {
    case EvOperator::Not:
        if (a.kind != resBool)
            return TQREvResult::error(wrongKind);
        return TQREvResult::boolean(!a.booResult);
    case EvOperator::Negate:
        // Widened first, because the negative of -2147483648 does not fit in 32 bits.
        if (a.kind == resInt)
            return TQREvResult::wholeNumber(-qint64(a.intResult));
        if (a.kind == resDouble)
            return TQREvResult::floating(-a.dblResult);
        return TQREvResult::error(wrongKind);
    case EvOperator::Plus:
        // The number comes back with its kind unchanged; the sign serves only to reject texts and
        // logical values.
        if (a.isNumber())
            return a;
        return TQREvResult::error(wrongKind);
    default:
        return TQREvResult::error(wrongKind);
    }
}

TQREvResult EvUnary::evaluate(TQREvaluator &evaluator)
{
    return applyUnary(op, operand->evaluate(evaluator), position);
}

void EvUnary::visit(const std::function<void(EvNode &)> &f)
{
    operand->visit(f);
    f(*this);
}

// Both sides are evaluated, left first, whatever the left gave: functions with side
// effects then run the same number of times in every case.
TQREvResult EvBinary::evaluate(TQREvaluator &evaluator)
{
    // Two separate statements fix the order: C++ leaves the order of evaluating call arguments
    // open, so nesting both calls in applyBinary could run the right side first.
    const TQREvResult a = left->evaluate(evaluator);
    const TQREvResult b = right->evaluate(evaluator);
    return applyBinary(op, a, b, position);
}

void EvBinary::visit(const std::function<void(EvNode &)> &f)
{
    left->visit(f);
    right->visit(f);
    f(*this);
}

// Defined where TQREvaluator is a complete type, as deleting the nested evaluator requires.
EvName::~EvName() = default;

// A name written with a dataset is looked up in that dataset alone and never as a named
// expression. A bare name is tried as a named expression first and as a field second, so a
// definition hides a field of the same name.
TQREvResult EvName::evaluate(TQREvaluator &evaluator)
{
    const QList<TDataSet *> dataSets = evaluator.dataSets();
    if (!dataSet.isEmpty()) {
        for (TDataSet *d : dataSets) {
            if (d->name().compare(dataSet, Qt::CaseInsensitive) != 0)
                continue;
            // The first dataset with a matching name decides: if it is closed or lacks the field,
            // the search ends with an error.
            if (!d->active())
                return TQREvResult::error(QStringLiteral("Dataset %1 is not open").arg(d->name()) + at(position));
            const TField *field = d->findField(name);
            if (!field)
                return TQREvResult::error(QStringLiteral("Unknown field '%1.%2'").arg(dataSet, name) + at(position));
            try {
                return fieldResult(field);
            } catch (const std::exception &) {
                return TQREvResult::error(QStringLiteral("Field '%1.%2' cannot be read").arg(dataSet, name) + at(position));
            }
        }
        return TQREvResult::error(QStringLiteral("Unknown dataset '%1'").arg(dataSet) + at(position));
    }

    // A named expression: the evaluator's environment first, then the global one.
    QString text;
    // A separate flag, because a name may be defined with an empty expression, and the text alone
    // would not tell that from an undefined name.
    bool isNamed = false;
    for (TQREnvironment *env : {evaluator.environment(), &QRGlobalEnvironment()}) {
        if (env && env->contains(name)) {
            text = env->expression(name);
            isNamed = true;
            break;
        }
    }
    if (isNamed) {
        // Ends endless recursion. If A is defined as "A + 1", each evaluation of A opens an
        // evaluator one level deeper; the one at depth 16 gives this error, which passes up
        // through every "+" to the caller.
        if (evaluator.nestingDepth() >= TQREvaluator::kMaxNamedDepth)
            return TQREvResult::error(QStringLiteral("Named expression '%1' refers to itself").arg(name) + at(position));
        // The nested evaluator is kept between calls because aggregates inside it hold their
        // totals there. It is replaced only when the definition's text has changed, and its totals
        // then start again.
        if (!named || namedText != text) {
            named = std::make_unique<TQREvaluator>();
            named->setNestingDepth(evaluator.nestingDepth() + 1);
            named->setDataSets(dataSets);
            named->setEnvironment(evaluator.environment());
            namedText = text;
            if (!named->prepare(text))
                return TQREvResult::error(QStringLiteral("In named expression '%1': %2").arg(name, named->parseError()));
        }
        return named->value();
    }

    // Closed datasets are skipped rather than reported, and the first open one with the field
    // wins. If two open datasets both have the field, the second is reached only as Dataset.Field.
    for (TDataSet *d : dataSets) {
        if (!d->active())
            continue;
        if (const TField *field = d->findField(name)) {
            try {
                return fieldResult(field);
            } catch (const std::exception &) {
                return TQREvResult::error(QStringLiteral("Field '%1' cannot be read").arg(name) + at(position));
            }
        }
    }
    return TQREvResult::error(QStringLiteral("Unknown name '%1'").arg(name) + at(position));
}

// Hands over this node alone, not the nested tree; whoever needs that tree goes through the nested
// evaluator, as updateAggregates and reset do.
void EvName::visit(const std::function<void(EvNode &)> &f)
{
    f(*this);
}

TQREvArguments EvFunctionCall::evaluateArguments(TQREvaluator &evaluator)
{
    TQREvArguments args;
    args.reserve(qsizetype(arguments.size()));
    // A faulty argument does not stop the loop but is handed over as an error value, which lets a
    // function such as TYPEOF inspect it.
    for (const EvNodePtr &a : arguments)
        args << a->evaluate(evaluator);
    return args;
}

TQREvResult EvFunctionCall::evaluate(TQREvaluator &evaluator)
{
    TQREvResult result;
    try {
        // An aggregate gets no arguments here, so reading its value several times for one record
        // neither counts the record again nor reruns functions inside its arguments.
        result = function->isAggregate() ? function->value({}) : function->value(evaluateArguments(evaluator));
    } catch (const std::exception &) {
        // The empty message is a marker: the next step fills in the function's name and position.
        // It does the same for a function that returned an error without text.
        result = TQREvResult::error(QString());
    }
    if (result.isError() && result.strResult.isEmpty())
        result.strResult = QStringLiteral("%1 cannot be calculated").arg(name) + at(position);
    // Limits text results only; an error's message has another kind and keeps its length.
    if (result.kind == resString)
        result.strResult.truncate(TQREvResult::kMaxText);
    return result;
}

void EvFunctionCall::visit(const std::function<void(EvNode &)> &f)
{
    // Arguments come before the call. For MAX(SUM(X)) with X = 5 and then 3, SUM is brought to 5
    // and then 8 before MAX reads it, so MAX ends at 8.
    for (const EvNodePtr &a : arguments)
        a->visit(f);
    f(*this);
}

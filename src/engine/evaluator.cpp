/*
 * Keeps one report expression as a parsed tree and walks it to evaluate it, to check its names and
 * to feed its aggregates. prepare builds the tree and value evaluates it against the datasets'
 * current records; without a tree, value gives an error and the walks do nothing. Running totals
 * live in the tree's function occurrences, so they last until reset, unprepare or the next
 * prepare. updateAggregates takes a printed record in; value then only reads the totals.
 */
#include "evaluator.h"

#include "environment.h"
#include "evnodes.h"
#include "evparser.h"

#include "data/dataset.h"

#include <exception>

TQREvaluator::TQREvaluator() = default;
// Defined here because the header only declares EvNode, and deleting m_root needs the full type.
TQREvaluator::~TQREvaluator() = default;

void TQREvaluator::setDataSets(const QList<TDataSet *> &dataSets)
{
    // A QPointer turns null when its dataset is destroyed, so dataSets can leave it out instead of
    // handing on a dangling pointer.
    m_dataSets.clear();
    for (TDataSet *d : dataSets)
        if (d)
            m_dataSets << QPointer<TDataSet>(d);
}

QList<TDataSet *> TQREvaluator::dataSets() const
{
    QList<TDataSet *> list;
    for (const QPointer<TDataSet> &d : m_dataSets)
        if (d)
            list << d.data();
    return list;
}

bool TQREvaluator::prepare(const QString &expression)
{
    m_expression = expression;
    m_root = parseExpression(expression, this, &m_parseError);
    return m_root != nullptr;
}

void TQREvaluator::unprepare()
{
    m_root.reset();
    m_parseError.clear();
    m_expression.clear();
}

TQREvResult TQREvaluator::value()
{
    if (!m_root)
        return TQREvResult::error(m_parseError.isEmpty() ? QStringLiteral("No expression prepared") : m_parseError);
    try {
        return m_root->evaluate(*this);
    } catch (const std::exception &) {
        // Functions catch their own failures; this is the last guard for the caller.
        return TQREvResult::error(QStringLiteral("The expression cannot be evaluated"));
    }
}

TQREvResult TQREvaluator::calculate(const QString &expression)
{
    // The new tree has new function occurrences, so totals from an earlier prepare are gone even
    // when the text is the same.
    if (!prepare(expression))
        return TQREvResult::error(m_parseError);
    return value();
}

QStringList TQREvaluator::unknownNames() const
{
    QStringList unknown;
    if (!m_root)
        return unknown;
    const QList<TDataSet *> sets = dataSets();
    bool someClosed = false;
    for (TDataSet *d : sets)
        someClosed = someClosed || !d->active();
    m_root->visit([&](EvNode &node) {
        auto *n = dynamic_cast<EvName *>(&node);
        if (!n)
            return;
        const QString at = QStringLiteral(" at position %1").arg(n->position);
        if (!n->dataSet.isEmpty()) {
            TDataSet *set = nullptr;
            for (TDataSet *d : sets)
                if (d->name().compare(n->dataSet, Qt::CaseInsensitive) == 0)
                    set = d;
            if (!set)
                unknown << QStringLiteral("Unknown dataset '%1'").arg(n->dataSet) + at;
            else if (set->active() && !set->findField(n->name))
                unknown << QStringLiteral("Unknown field '%1.%2'").arg(n->dataSet, n->name) + at;
            return;
        }
        // Same order as EvName::evaluate; a defined name counts as known without a look into its
        // expression.
        for (TQREnvironment *env : {m_environment, &QRGlobalEnvironment()})
            if (env && env->contains(n->name))
                return;
        for (TDataSet *d : sets)
            if (d->active() && d->findField(n->name))
                return;
        // The fields of a closed dataset are not consulted, so the name could still be one of
        // them.
        if (!someClosed)
            unknown << QStringLiteral("Unknown name '%1'").arg(n->name) + at;
    });
    return unknown;
}

bool TQREvaluator::isAggregate() const
{
    bool found = false;
    if (m_root)
        m_root->visit([&found](EvNode &node) {
            if (auto *call = dynamic_cast<EvFunctionCall *>(&node))
                found = found || call->function->isAggregate();
        });
    return found;
}

QStringList TQREvaluator::updateAggregates()
{
    QStringList failures;
    if (!m_root)
        return failures;
    // Children first: an aggregate over an expression that holds another aggregate sees
    // the inner one's value after this record.
    m_root->visit([this, &failures](EvNode &node) {
        if (auto *call = dynamic_cast<EvFunctionCall *>(&node)) {
            if (call->function->isAggregate()) {
                try {
                    // Arguments are evaluated here because evaluating an aggregate's node only
                    // reads its total. An exception costs this occurrence one record; the walk
                    // goes on to the others.
                    call->function->aggregate(call->evaluateArguments(*this));
                } catch (const std::exception &e) {
                    failures << QStringLiteral("%1 skipped this record: %2").arg(call->name, QString::fromUtf8(e.what()));
                }
            }
        } else if (auto *name = dynamic_cast<EvName *>(&node)) {
            // visit does not enter the tree of a named expression, so its evaluator is told
            // separately.
            if (name->named)
                failures << name->named->updateAggregates();
        }
    });
    return failures;
}

void TQREvaluator::reset()
{
    if (!m_root)
        return;
    // Goes to ordinary functions as well as aggregates, since they may hold counters.
    m_root->visit([](EvNode &node) {
        if (auto *call = dynamic_cast<EvFunctionCall *>(&node))
            call->function->reset();
        else if (auto *name = dynamic_cast<EvName *>(&node); name && name->named)
            name->named->reset();
    });
}

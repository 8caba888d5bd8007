/*
 * Evaluates a calculated field's expression and turns the result into the text that prints.
 * Reading a value and feeding the aggregates both go through preparedEvaluator(), which refreshes
 * the evaluator's datasets and environment and parses the text when m_prepared is false. A new
 * expression clears that flag through unprepare(), so the next evaluation parses again.
 */
#include "expr.h"

#include "evaluator.h"
#include "formatfloat.h"
#include "quickrep.h"
#include "bands.h"

#include "data/dataset.h"

TQRExpr::TQRExpr(Component *owner) : TQRCustomLabel(owner), m_evaluator(std::make_unique<TQREvaluator>()) {}

TQRExpr::~TQRExpr() = default;

void TQRExpr::setExpression(const QString &v)
{
    if (v == m_expression) return;
    m_expression = v;
    unprepare();
    announceProperty(QStringLiteral("Expression"));
}

void TQRExpr::setMask(const QString &v)
{
    if (v == m_mask) return;
    m_mask = v;
    announceProperty(QStringLiteral("Mask"));
}

void TQRExpr::setMaster(Component *master)
{
    // A component of another kind is ignored and the present master stays; null passes and clears
    // it.
    if (master && !qobject_cast<TQuickRep *>(master) && !qobject_cast<TQRSubDetail *>(master))
        return;
    setReference(m_master, master, "Master");
}

void TQRExpr::setResetAfterPrint(bool v)
{
    if (v == m_resetAfterPrint) return;
    m_resetAfterPrint = v;
    announceProperty(QStringLiteral("ResetAfterPrint"));
}

bool TQRExpr::isAggregatedBy(const Component *printed) const
{
    if (!printed)
        return false;
    // A set Master must be the very component that printed. Without one, any report matches, not
    // just the one holding this field.
    if (m_master)
        return m_master == printed;
    return qobject_cast<const TQuickRep *>(printed) != nullptr;
}

// The datasets and named expressions are taken afresh each time (the report collects
// its datasets when a run starts); the text is parsed once, so aggregates keep counting.
TQREvaluator &TQRExpr::preparedEvaluator()
{
    QList<TDataSet *> dataSets;
    TQREnvironment *environment = nullptr;
    if (TQuickRep *r = report()) {
        dataSets = r->expressionDataSets();
        environment = r->functions();
    }
    // The sub-detail's dataset goes first because a bare field name is taken from the first
    // dataset that has it. One the report already lists keeps its place.
    if (auto *sub = qobject_cast<TQRSubDetail *>(m_master); sub && sub->dataSet() && !dataSets.contains(sub->dataSet()))
        dataSets.prepend(sub->dataSet());
    m_evaluator->setDataSets(dataSets);
    m_evaluator->setEnvironment(environment);
    if (!m_prepared) {
        m_evaluator->prepare(m_expression);
        m_prepared = true;
    }
    return *m_evaluator;
}

TQREvResult TQRExpr::value()
{
    return preparedEvaluator().value();
}

QString TQRExpr::valueText()
{
    return textOf(value());
}

QString TQRExpr::textOf(const TQREvResult &r) const
{
    switch (r.kind) {
    case resInt:
        return m_mask.isEmpty() ? QString::number(r.intResult) : FormatFloat(m_mask, r.intResult);
    case resDouble:
        return m_mask.isEmpty() ? formatGeneral(r.dblResult) : FormatFloat(m_mask, r.dblResult);
    case resBool:
        return r.booResult ? QStringLiteral("True") : QStringLiteral("False");
    case resString:
    case resError:
        return r.strResult;
    }
    return QString();
}

QStringList TQRExpr::aggregate()
{
    return preparedEvaluator().updateAggregates();
}

void TQRExpr::reset()
{
    // Before the first parse there are no aggregates to restart. m_prepared stays true, so the
    // next value() does not parse again.
    if (m_prepared)
        m_evaluator->reset();
}

void TQRExpr::unprepare()
{
    m_evaluator->unprepare();
    m_prepared = false;
}

void TQRExpr::clearReferencesTo(Component *component)
{
    // Without this, isAggregatedBy() and preparedEvaluator() would go on using a pointer to a
    // component that is going away.
    if (component == m_master)
        setMaster(nullptr);
}

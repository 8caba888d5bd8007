#pragma once

#include "evresult.h"
#include "labels.h"

#include <memory>

class TQREvaluator;

// A calculated field: the value of Expression, numbers formatted with Mask. Aggregates
// in the expression (SUM, COUNT ...) accumulate each time a record of Master prints
// (the report's detail records when Master is the report or none, a sub-detail band's
// records otherwise) and start again on reset, after every print when ResetAfterPrint.
class TQRExpr : public TQRCustomLabel
{
    Q_OBJECT
    Q_PROPERTY(QString Expression READ expression WRITE setExpression)
    Q_PROPERTY(QString Mask READ mask WRITE setMask)
    Q_PROPERTY(Component *Master READ master WRITE setMaster)
    Q_PROPERTY(bool ResetAfterPrint READ resetAfterPrint WRITE setResetAfterPrint)
    Q_CLASSINFO("Default:ResetAfterPrint", "False")

public:
    explicit TQRExpr(Component *owner = nullptr);
    ~TQRExpr() override;

    QString expression() const { return m_expression; }
    void setExpression(const QString &v);
    QString mask() const { return m_mask; }
    void setMask(const QString &v);
    // The report or a sub-detail band; anything else is refused.
    Component *master() const { return m_master; }
    void setMaster(Component *master);
    bool resetAfterPrint() const { return m_resetAfterPrint; }
    void setResetAfterPrint(bool v);

    // Whether records of `printed` (the report or a sub-detail band) feed the aggregates.
    bool isAggregatedBy(const Component *printed) const;

    // The expression's value, prepared on first use with the report's datasets and
    // named expressions.
    TQREvResult value();
    // The value as printed: numbers through FormatFloat with Mask (the shortest general
    // form without one), Booleans "True"/"False", texts as they are; an error shows
    // the error's message.
    QString valueText();
    // A value as this field prints it (its mask applied).
    QString textOf(const TQREvResult &result) const;
    // The evaluator's updateAggregates.
    QStringList aggregate();
    void reset();
    // Drops the prepared expression (datasets or expression changed).
    void unprepare();

protected:
    void clearReferencesTo(Component *component) override;

private:
    TQREvaluator &preparedEvaluator();

    QString m_expression;
    QString m_mask;
    Component *m_master = nullptr;
    bool m_resetAfterPrint = false;
    std::unique_ptr<TQREvaluator> m_evaluator;
    bool m_prepared = false;
};

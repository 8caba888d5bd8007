#pragma once

#include "evresult.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <memory>

class TDataSet;
class TQREnvironment;
struct EvNode;

// Parses and evaluates report expressions.
//
// The language: integers and decimal numbers, texts in single quotes ('' inside for a
// quote), field references Dataset.Field or a bare field name (looked up in the datasets
// handed over, the first that has it), names of named expressions (the evaluator's
// environment, then the global one), functions NAME(a, b) or NAME without arguments,
// operators with Pascal's precedence, lowest first:
//   = <> < > <= >=      (one comparison per level: "a = b = c" is a syntax error)
//   + - OR              left to right
//   * / AND             left to right
//   NOT, unary -, unary +
// Names and keywords are matched without regard to case. A bare name is, in this order,
// a function of that name (called without arguments), a named expression, a field; so a
// field that shares a function's name ("Date") is reached as Dataset.Field.
//
// Nothing here throws to the caller: a syntax error, an unknown name, a type mismatch or
// a division by zero give an error result whose message names the problem and, for what
// is found while parsing, its position (the 1-based character index).
class TQREvaluator
{
public:
    TQREvaluator();
    ~TQREvaluator();
    TQREvaluator(const TQREvaluator &) = delete;
    TQREvaluator &operator=(const TQREvaluator &) = delete;

    void setDataSets(const QList<TDataSet *> &dataSets);
    QList<TDataSet *> dataSets() const;
    // The named expressions looked at before the global environment; may be null.
    void setEnvironment(TQREnvironment *environment) { m_environment = environment; }
    TQREnvironment *environment() const { return m_environment; }

    // Parses the expression and creates its function occurrences. False when it does
    // not parse; `value` then gives the error.
    bool prepare(const QString &expression);
    void unprepare();
    bool prepared() const { return m_root != nullptr; }
    QString expression() const { return m_expression; }
    // The parse error of the last prepare; empty after success.
    QString parseError() const { return m_parseError; }

    // The value of the prepared expression for the current records.
    TQREvResult value();
    // prepare + value.
    TQREvResult calculate(const QString &expression);

    // The names of the prepared expression that name nothing, without evaluating it: a
    // dataset the evaluator does not have, a field an open dataset lacks, a bare name that
    // is no named expression and no field of an open dataset (unknown while some dataset
    // is closed). One message each, with its position.
    QStringList unknownNames() const;

    // Whether the prepared expression holds an aggregate function (SUM, COUNT ...).
    bool isAggregate() const;
    // One record of the master printed: every aggregate occurrence takes its arguments'
    // current values in. Returns why occurrences could not take this record in (their
    // total then misses it); empty when all did.
    QStringList updateAggregates();
    // Aggregates and counters of the prepared expression start again.
    void reset();

    // Named expressions are evaluated by evaluators of their own, one level deeper; a
    // chain deeper than kMaxNamedDepth (a name that refers to itself) is an error.
    static constexpr int kMaxNamedDepth = 16;
    int nestingDepth() const { return m_depth; }
    void setNestingDepth(int depth) { m_depth = depth; }

private:
    QString m_expression;
    QString m_parseError;
    std::unique_ptr<EvNode> m_root;
    QList<QPointer<TDataSet>> m_dataSets;
    TQREnvironment *m_environment = nullptr;
    int m_depth = 0;
};

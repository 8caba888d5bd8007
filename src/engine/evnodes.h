#pragma once

// The prepared form of an expression: a tree the parser builds and the evaluator walks.
// Internal to the evaluator.

#include "evfunction.h"
#include "evresult.h"

#include <QString>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

class TQREvaluator;

struct EvNode
{
    explicit EvNode(int position) : position(position) {}
    virtual ~EvNode() = default;

    virtual TQREvResult evaluate(TQREvaluator &evaluator) = 0;
    // Children first, then this node.
    virtual void visit(const std::function<void(EvNode &)> &f) { f(*this); }

    int position;   // 1-based character index in the expression text
    // Nodes on the longest path down from this one, itself included. Evaluating, visiting
    // and freeing a tree recurse this deep, so the parser bounds it.
    int height = 1;
};

using EvNodePtr = std::unique_ptr<EvNode>;

struct EvConstant : EvNode
{
    EvConstant(int position, TQREvResult value) : EvNode(position), value(std::move(value)) {}
    TQREvResult evaluate(TQREvaluator &) override { return value; }
    TQREvResult value;
};

enum class EvOperator { Add, Subtract, Multiply, Divide, And, Or, Equal, NotEqual, Less, Greater,
                        LessEqual, GreaterEqual, Not, Negate, Plus };

QString operatorText(EvOperator op);
// The operators over evaluated operands; `position` goes into error messages.
TQREvResult applyBinary(EvOperator op, const TQREvResult &a, const TQREvResult &b, int position);
TQREvResult applyUnary(EvOperator op, const TQREvResult &a, int position);

struct EvUnary : EvNode
{
    EvUnary(int position, EvOperator op, EvNodePtr operand) : EvNode(position), op(op), operand(std::move(operand))
    {
        height = this->operand->height + 1;
    }
    TQREvResult evaluate(TQREvaluator &evaluator) override;
    void visit(const std::function<void(EvNode &)> &f) override;
    EvOperator op;
    EvNodePtr operand;
};

struct EvBinary : EvNode
{
    EvBinary(int position, EvOperator op, EvNodePtr left, EvNodePtr right)
        : EvNode(position), op(op), left(std::move(left)), right(std::move(right))
    {
        height = std::max(this->left->height, this->right->height) + 1;
    }
    TQREvResult evaluate(TQREvaluator &evaluator) override;
    void visit(const std::function<void(EvNode &)> &f) override;
    EvOperator op;
    EvNodePtr left;
    EvNodePtr right;
};

// Dataset.Field, or a bare name: a named expression first, else a field of the first
// dataset in the evaluator's list that has it.
struct EvName : EvNode
{
    EvName(int position, QString dataSet, QString name) : EvNode(position), dataSet(std::move(dataSet)), name(std::move(name)) {}
    ~EvName() override;
    TQREvResult evaluate(TQREvaluator &evaluator) override;
    void visit(const std::function<void(EvNode &)> &f) override;

    QString dataSet;   // empty for a bare name
    QString name;
    // The named expression's own prepared evaluator, made on first use.
    std::unique_ptr<TQREvaluator> named;
    QString namedText;
};

struct EvFunctionCall : EvNode
{
    EvFunctionCall(int position, QString name, std::unique_ptr<TQREvElementFunction> function)
        : EvNode(position), name(std::move(name)), function(std::move(function)) {}
    TQREvResult evaluate(TQREvaluator &evaluator) override;
    void visit(const std::function<void(EvNode &)> &f) override;
    TQREvArguments evaluateArguments(TQREvaluator &evaluator);

    QString name;
    std::unique_ptr<TQREvElementFunction> function;
    std::vector<EvNodePtr> arguments;
};

/*
 * Turns expression text into a tree in two steps: tokenize splits the whole text, then Parser
 * builds nodes by recursive descent, with a method for each level of precedence. Either step
 * reports trouble by throwing ParseError, which parseExpression turns into a null tree and a
 * message. Function objects are created during parsing, whereas field names and named expressions
 * are left unresolved until evaluation. Separate limits on nesting and on tree height keep both
 * the parser and later walks of the tree from running out of stack.
 */
#include "evparser.h"

#include "evaluator.h"
#include "functionlibrary.h"

#include <vector>

namespace {

// A freshly made token is an End token, which tokenize uses as the terminator. For a literal text,
// `text` holds the content without its quotes.
struct Token
{
    enum Kind { End, Number, Text, Ident, Symbol } kind = End;
    QString text;         // identifier, symbol or literal text
    TQREvResult number;   // Number
    int position = 0;     // 1-based
};

class ParseError
{
public:
    explicit ParseError(QString message) : message(std::move(message)) {}
    QString message;
};

QString at(int position)
{
    return QStringLiteral(" at position %1").arg(position);
}

bool isIdentStart(QChar c) { return c.isLetter() || c == u'_'; }
bool isIdentPart(QChar c) { return c.isLetterOrNumber() || c == u'_'; }

std::vector<Token> tokenize(const QString &s)
{
    std::vector<Token> tokens;
    int i = 0;
    const int n = int(s.size());
    while (i < n) {
        const QChar c = s.at(i);
        if (c.isSpace()) {
            ++i;
            continue;
        }
        Token t;
        t.position = i + 1;
        // A dot starts a number only when a digit follows, as in .5; otherwise it becomes a
        // symbol, as in Dataset.Field. A sign is never part of the number: -5 is a negation
        // applied to 5.
        if (c.isDigit() || (c == u'.' && i + 1 < n && s.at(i + 1).isDigit())) {
            int j = i;
            while (j < n && s.at(j).isDigit())
                ++j;
            bool real = false;
            // The dot is taken only with a digit after it, so "1." gives the number 1 and a
            // separate dot.
            if (j + 1 < n && s.at(j) == u'.' && s.at(j + 1).isDigit()) {
                real = true;
                ++j;
                while (j < n && s.at(j).isDigit())
                    ++j;
            }
            // Looks ahead with k and moves j only once a digit is found. So 2e3 is one floating
            // number, while 2e is the number 2 followed by the identifier e.
            if (j < n && (s.at(j) == u'e' || s.at(j) == u'E')) {
                int k = j + 1;
                if (k < n && (s.at(k) == u'+' || s.at(k) == u'-'))
                    ++k;
                if (k < n && s.at(k).isDigit()) {
                    real = true;
                    j = k;
                    while (j < n && s.at(j).isDigit())
                        ++j;
                }
            }
            t.kind = Token::Number;
            t.text = s.mid(i, j - i);
            bool ok = false;
            // Digits too long for 64 bits leave ok false and are read as a floating number below,
            // as is anything with a fraction or an exponent. 99999999999999999999 thus becomes
            // 1e20 rather than an error.
            if (!real) {
                const qint64 v = t.text.toLongLong(&ok);
                if (ok)
                    t.number = TQREvResult::wholeNumber(v);
            }
            if (!ok) {
                const double d = t.text.toDouble(&ok);
                if (!ok)
                    throw ParseError(QStringLiteral("Invalid number '%1'").arg(t.text) + at(t.position));
                t.number = TQREvResult::floating(d);
            }
            i = j;
        } else if (c == u'\'') {
            QString text;
            int j = i + 1;
            for (;;) {
                if (j >= n)
                    throw ParseError(QStringLiteral("Text without closing quote") + at(t.position));
                if (s.at(j) == u'\'') {
                    // Two quotes in a row stand for one quote and the text goes on, so 'it''s'
                    // reads as it's. A single quote ends the text.
                    if (j + 1 < n && s.at(j + 1) == u'\'') {
                        text += u'\'';
                        j += 2;
                        continue;
                    }
                    ++j;
                    break;
                }
                text += s.at(j++);
            }
            t.kind = Token::Text;
            t.text = text;
            i = j;
        } else if (isIdentStart(c)) {
            // NOT, AND and OR come out as ordinary identifiers; the parser tells them apart.
            int j = i + 1;
            while (j < n && isIdentPart(s.at(j)))
                ++j;
            t.kind = Token::Ident;
            t.text = s.mid(i, j - i);
            i = j;
        } else {
            static const QStringList twoChar = {QStringLiteral("<>"), QStringLiteral("<="), QStringLiteral(">=")};
            // Pairs are tried before single characters, or <= would fall apart into < and =. At
            // the last character mid returns just that character, which matches no pair.
            const QString pair = s.mid(i, 2);
            t.kind = Token::Symbol;
            if (twoChar.contains(pair)) {
                t.text = pair;
                i += 2;
            } else if (QStringLiteral("+-*/=<>(),.").contains(c)) {
                t.text = QString(c);
                ++i;
            } else {
                throw ParseError(QStringLiteral("Unexpected character '%1'").arg(c) + at(t.position));
            }
        }
        tokens.push_back(t);
    }
    Token end;
    // One past the last character, so a message about a missing operand points behind the text:
    // position 3 for "1+".
    end.position = n + 1;
    tokens.push_back(end);
    return tokens;
}

// The levels call each other from loosest to tightest: expression, simpleExpression, term, factor.
// In 1+2*3 the right side of + is read by term, which takes all of 2*3 before the addition is
// built. next() is called only on a token known not to be End, so m_pos stays within the tokens.
class Parser
{
public:
    Parser(std::vector<Token> tokens, TQREvaluator *evaluator) : m_tokens(std::move(tokens)), m_evaluator(evaluator) {}

    EvNodePtr parseAll()
    {
        if (peek().kind == Token::End)
            throw ParseError(QStringLiteral("Empty expression"));
        EvNodePtr node = expression();
        // expression() stops at the first token it cannot use, and a leftover token is an error
        // here. "a = b = c" is refused at the second =, position 7.
        if (peek().kind != Token::End)
            throw ParseError(unexpected(peek()));
        return node;
    }

private:
    const Token &peek() const { return m_tokens[m_pos]; }
    Token next() { return m_tokens[m_pos++]; }
    bool isSymbol(const char *symbol) const
    {
        return peek().kind == Token::Symbol && peek().text == QLatin1String(symbol);
    }
    bool isKeyword(const char *word) const
    {
        // The kind is checked as well, so a quoted 'or' stays a text.
        return peek().kind == Token::Ident && peek().text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
    }
    static QString unexpected(const Token &t)
    {
        if (t.kind == Token::End)
            return QStringLiteral("Unexpected end of expression") + at(t.position);
        const QString shown = t.kind == Token::Text ? QLatin1Char('\'') + t.text + QLatin1Char('\'') : t.text;
        return QStringLiteral("Unexpected '%1'").arg(shown) + at(t.position);
    }

    EvNodePtr expression()
    {
        // Each nesting level costs stack; a bound keeps hostile text from exhausting it.
        struct Depth {
            // The destructor lowers the count on every way out, including the return from inside
            // the relation loop.
            int &d;
            explicit Depth(int &d) : d(d) { ++d; }
            ~Depth() { --d; }
        } depth(m_depth);
        // The outermost expression counts as level 1, so 199 nested parentheses pass and the 200th
        // is refused. Function arguments and unary operators add to the same count.
        if (m_depth > kMaxDepth)
            throw ParseError(QStringLiteral("Expression nests too deeply") + at(peek().position));
        EvNodePtr left = simpleExpression();
        static const std::pair<const char *, EvOperator> relations[] = {
            {"=", EvOperator::Equal}, {"<>", EvOperator::NotEqual}, {"<", EvOperator::Less},
            {">", EvOperator::Greater}, {"<=", EvOperator::LessEqual}, {">=", EvOperator::GreaterEqual}};
        for (const auto &[symbol, op] : relations) {
            // Whole tokens are compared, so < cannot match <= and the order of the table does not
            // matter.
            if (isSymbol(symbol)) {
                const int position = next().position;
                EvNodePtr right = simpleExpression();
                return bounded(std::make_unique<EvBinary>(position, op, std::move(left), std::move(right)));
            }
        }
        return left;
    }

    EvNodePtr simpleExpression()
    {
        EvNodePtr left = term();
        // Each round makes the tree so far the left operand of the next, which gives left-to-right
        // order: 10-4-3 is (10-4)-3, that is 3.
        for (;;) {
            EvOperator op;
            if (isSymbol("+")) op = EvOperator::Add;
            else if (isSymbol("-")) op = EvOperator::Subtract;
            else if (isKeyword("OR")) op = EvOperator::Or;
            else return left;
            const int position = next().position;
            EvNodePtr right = term();
            left = bounded(std::make_unique<EvBinary>(position, op, std::move(left), std::move(right)));
        }
    }

    EvNodePtr term()
    {
        EvNodePtr left = factor();
        // AND binds more tightly than the relations, so comparisons joined by it need parentheses:
        // a = 1 AND b = 2 starts as a = (1 AND b) and fails at the second =.
        for (;;) {
            EvOperator op;
            if (isSymbol("*")) op = EvOperator::Multiply;
            else if (isSymbol("/")) op = EvOperator::Divide;
            else if (isKeyword("AND")) op = EvOperator::And;
            else return left;
            const int position = next().position;
            EvNodePtr right = factor();
            left = bounded(std::make_unique<EvBinary>(position, op, std::move(left), std::move(right)));
        }
    }

    EvNodePtr factor()
    {
        const Token &t = peek();
        switch (t.kind) {
        case Token::End:
            throw ParseError(unexpected(t));
        case Token::Number: {
            Token n = next();
            return std::make_unique<EvConstant>(n.position, n.number);
        }
        case Token::Text: {
            Token s = next();
            return std::make_unique<EvConstant>(s.position, TQREvResult::text(s.text));
        }
        case Token::Symbol:
            if (isSymbol("(")) {
                next();
                EvNodePtr inner = expression();
                if (!isSymbol(")"))
                    throw ParseError(QStringLiteral("Missing ')'") + at(peek().position));
                next();
                // Parentheses leave no node of their own; the shape of the tree already holds the
                // grouping.
                return inner;
            }
            if (isSymbol("-") || isSymbol("+")) {
                const Token sign = next();
                // The operand is a single factor, so -2*3 is (-2)*3. NOT below binds just as
                // tightly: NOT a = b means (NOT a) = b.
                EvNodePtr operand = unaryOperand();
                return bounded(std::make_unique<EvUnary>(
                    sign.position, sign.text == QLatin1String("-") ? EvOperator::Negate : EvOperator::Plus, std::move(operand)));
            }
            throw ParseError(unexpected(t));
        case Token::Ident:
            if (isKeyword("NOT")) {
                const int position = next().position;
                EvNodePtr operand = unaryOperand();
                return bounded(std::make_unique<EvUnary>(position, EvOperator::Not, std::move(operand)));
            }
            // Without this check a misplaced operator such as the second one in "a AND OR b" would
            // be taken for a name.
            if (isKeyword("AND") || isKeyword("OR"))
                throw ParseError(unexpected(t));
            return name();
        }
        throw ParseError(unexpected(t));
    }

    // Unary operators chain ("- - 1", "NOT NOT x"); counted as nesting.
    EvNodePtr unaryOperand()
    {
        // A throw leaves the count raised, which does no harm because it ends the parse and this
        // parser with it.
        if (++m_depth > kMaxDepth)
            throw ParseError(QStringLiteral("Expression nests too deeply") + at(peek().position));
        EvNodePtr operand = factor();
        --m_depth;
        return operand;
    }

    EvNodePtr name()
    {
        const Token id = next();
        const TQRFunctionLibrary &library = TQRFunctionLibrary::instance();
        if (isSymbol("(")) {
            next();
            // Looked up before the arguments are read, so an unknown function is reported at its
            // own name even when its arguments are faulty too.
            auto call = makeCall(id, library);
            if (!call)
                throw ParseError(QStringLiteral("Unknown function '%1'").arg(id.text) + at(id.position));
            if (!isSymbol(")")) {
                for (;;) {
                    call->arguments.push_back(expression());
                    // A call is built with height 1 and gets its arguments afterwards, so the
                    // height is raised here by hand: arguments of heights 1 and 3 make it 4.
                    call->height = std::max(call->height, call->arguments.back()->height + 1);
                    bounded(*call);
                    if (isSymbol(","))  {
                        next();
                        continue;
                    }
                    break;
                }
                if (!isSymbol(")"))
                    throw ParseError(QStringLiteral("Missing ')' after the arguments of %1").arg(id.text.toUpper())
                                     + at(peek().position));
            }
            next();
            return call;
        }
        if (isSymbol(".")) {
            next();
            // Any identifier will do after the dot, even a keyword or a function's name, since the
            // library is not asked here.
            if (peek().kind != Token::Ident)
                throw ParseError(QStringLiteral("Field name expected after '%1.'").arg(id.text) + at(peek().position));
            const Token field = next();
            return std::make_unique<EvName>(id.position, id.text, field.text);
        }
        // A function wins over a named expression or a field of the same name; what is not a
        // function becomes an EvName.
        if (auto call = makeCall(id, library))
            return call;
        return std::make_unique<EvName>(id.position, QString(), id.text);
    }

    // Chains of operators ("1+1+1+...") build a tree as deep as they are long without any
    // parentheses; past the bound the expression is refused before it is evaluated.
    static void bounded(const EvNode &node)
    {
        // Checked as nodes are joined, so an overgrown tree is caught one level past the limit. A
        // sum of n ones has height n: 1000 pass, 1001 do not.
        if (node.height > kMaxTreeHeight)
            throw ParseError(QStringLiteral("Cannot evaluate: expression too complex") + at(node.position));
    }
    static EvNodePtr bounded(EvNodePtr node)
    {
        bounded(*node);
        return node;
    }

    std::unique_ptr<EvFunctionCall> makeCall(const Token &id, const TQRFunctionLibrary &library)
    {
        std::unique_ptr<TQREvElementFunction> fn = library.create(id.text);
        // Not an error yet: before "(" the caller reports an unknown function, otherwise it treats
        // the identifier as a name.
        if (!fn)
            return nullptr;
        fn->setEvaluator(m_evaluator);
        return std::make_unique<EvFunctionCall>(id.position, id.text.toUpper(), std::move(fn));
    }

    // kMaxDepth limits the recursion of the parser itself, kMaxTreeHeight that of evaluating,
    // visiting and freeing the finished tree.
    static constexpr int kMaxDepth = 200;
    static constexpr int kMaxTreeHeight = 1000;
    std::vector<Token> m_tokens;
    size_t m_pos = 0;
    int m_depth = 0;
    TQREvaluator *m_evaluator;
};

} // namespace

EvNodePtr parseExpression(const QString &text, TQREvaluator *evaluator, QString *error)
{
    try {
        // The whole text is split before any grammar is checked, so an unexpected character near
        // the end is reported ahead of a syntax error at the start.
        Parser parser(tokenize(text), evaluator);
        EvNodePtr root = parser.parseAll();
        if (error)
            error->clear();
        return root;
    } catch (const ParseError &e) {
        if (error)
            *error = e.message;
        return nullptr;
    }
}

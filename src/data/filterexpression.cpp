/*
 * Compiles a filter text into a predicate that is tested against the values of one record. Lexer
 * cuts the text into tokens on demand; Parser holds one token ahead and descends from parseOr
 * through parseAnd and parseNot to parsePrimary, each returning a function that owns what it
 * needs. Field names are resolved to column numbers and literals converted during compilation, so
 * mistakes in them raise EDatabaseError there. The list given to matches() must therefore have its
 * columns in the order of the definitions used to compile.
 */
#include "filterexpression.h"

#include "dataerror.h"
#include "fieldconvert.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

struct Token
{
    enum Kind { End, Name, Text, Number, Op, LParen, RParen, Word } kind = End;
    QString text;
    // Counts from 1, as the messages show it.
    int position = 0;
};

class Lexer
{
public:
    explicit Lexer(const QString &text) : m_text(text) {}

    Token next()
    {
        while (m_pos < m_text.size() && m_text.at(m_pos).isSpace())
            ++m_pos;
        Token t;
        t.position = m_pos + 1;
        // The end token is given again on every further call.
        if (m_pos >= m_text.size())
            return t;
        const QChar c = m_text.at(m_pos);
        if (c == u'\'') {
            t.kind = Token::Text;
            ++m_pos;
            for (;;) {
                if (m_pos >= m_text.size())
                    fail(t.position, QStringLiteral("unterminated text"));
                if (m_text.at(m_pos) == u'\'') {
                    // A doubled quote stands for one: 'O''Brien' reads as O'Brien.
                    if (m_pos + 1 < m_text.size() && m_text.at(m_pos + 1) == u'\'') {
                        t.text += u'\'';
                        m_pos += 2;
                        continue;
                    }
                    ++m_pos;
                    break;
                }
                t.text += m_text.at(m_pos++);
            }
            return t;
        }
        // A delimited name is a Name even if it spells a keyword, so [Null] can be a field.
        if (c == u'"' || c == u'[') {
            const QChar close = c == u'"' ? u'"' : u']';
            const int end = int(m_text.indexOf(close, m_pos + 1));
            if (end < 0)
                fail(t.position, QStringLiteral("unterminated field name"));
            t.kind = Token::Name;
            t.text = m_text.mid(m_pos + 1, end - m_pos - 1);
            m_pos = end + 1;
            return t;
        }
        // A minus belongs to the number only when a digit follows directly. Whether the collected
        // characters form a valid number is left to toType.
        if (c.isDigit() || ((c == u'-' || c == u'.') && m_pos + 1 < m_text.size() && m_text.at(m_pos + 1).isDigit())) {
            int end = m_pos + 1;
            while (end < m_text.size() && (m_text.at(end).isDigit() || m_text.at(end) == u'.'))
                ++end;
            t.kind = Token::Number;
            t.text = m_text.mid(m_pos, end - m_pos);
            m_pos = end;
            return t;
        }
        if (c.isLetter() || c == u'_') {
            int end = m_pos + 1;
            while (end < m_text.size() && (m_text.at(end).isLetterOrNumber() || m_text.at(end) == u'_'))
                ++end;
            t.text = m_text.mid(m_pos, end - m_pos);
            const QString upper = t.text.toUpper();
            t.kind = (upper == QLatin1String("AND") || upper == QLatin1String("OR") || upper == QLatin1String("NOT")
                      || upper == QLatin1String("NULL") || upper == QLatin1String("IS") || upper == QLatin1String("TRUE")
                      || upper == QLatin1String("FALSE"))
                ? Token::Word : Token::Name;
            // Keywords are stored in capitals because isWord compares exactly; names keep their
            // spelling.
            if (t.kind == Token::Word)
                t.text = upper;
            m_pos = end;
            return t;
        }
        if (c == u'(' || c == u')') {
            t.kind = c == u'(' ? Token::LParen : Token::RParen;
            ++m_pos;
            return t;
        }
        // The two-character operators must come first, or "<=" would be read as "<" followed by
        // "=".
        for (const char *op : {"<>", "<=", ">=", "!=", "=", "<", ">"}) {
            const QString o = QString::fromLatin1(op);
            if (m_text.mid(m_pos, o.size()) == o) {
                t.kind = Token::Op;
                // "!=" is folded into "<>", so the predicates need to know only one spelling of
                // unequal.
                t.text = o == QLatin1String("!=") ? QStringLiteral("<>") : o;
                m_pos += int(o.size());
                return t;
            }
        }
        fail(t.position, QStringLiteral("unexpected character '%1'").arg(c));
    }

    [[noreturn]] void fail(int position, const QString &what) const
    {
        // A filter may be very long; the message shows its start.
        constexpr int kShown = 100;
        const QString shown = m_text.size() > kShown ? m_text.left(kShown) + QStringLiteral("...") : m_text;
        throw EDatabaseError(QStringLiteral("Filter expression incorrectly formed at position %1: %2 (filter: %3)")
                                 .arg(position).arg(what, shown));
    }

private:
    QString m_text;
    int m_pos = 0;
};

using Predicate = std::function<bool(const QVector<QVariant> &)>;

// -1, 0, 1, or 2 when the two cannot be compared.
int compareTyped(const QVariant &a, const QVariant &b)
{
    // The type of the first value picks the comparison. Text compares case-sensitively by
    // character code, so "a" comes after "B".
    switch (a.typeId()) {
    case QMetaType::QString: {
        const int c = QString::compare(a.toString(), b.toString(), Qt::CaseSensitive);
        return c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
    case QMetaType::QDate: case QMetaType::QTime: case QMetaType::QDateTime:
    case QMetaType::LongLong: case QMetaType::Double: case QMetaType::Bool: {
        const QPartialOrdering o = QVariant::compare(a, b);
        if (o == QPartialOrdering::Less) return -1;
        if (o == QPartialOrdering::Greater) return 1;
        if (o == QPartialOrdering::Equivalent) return 0;
        return 2;
    }
    default:
        return QString::compare(a.toString(), b.toString()) < 0 ? -1 : (a.toString() == b.toString() ? 0 : 1);
    }
}

class Parser
{
public:
    // Loads the first token, so an error in it raises here already. `defs` is held by reference
    // and must outlive the parser; the finished predicates do not use it.
    Parser(const QString &text, const TFieldDefs &defs) : m_lexer(text), m_defs(defs) { advance(); }

    Predicate parse()
    {
        Predicate p = parseOr();
        // A complete condition followed by more text, such as a surplus ")", is an error and not
        // ignored.
        if (m_tok.kind != Token::End)
            m_lexer.fail(m_tok.position, QStringLiteral("unexpected '%1'").arg(m_tok.text));
        return p;
    }

private:
    void advance() { m_tok = m_lexer.next(); }
    bool isWord(const char *w) const { return m_tok.kind == Token::Word && m_tok.text == QLatin1String(w); }

    // Long flat lists ("a OR b OR c ...") become one node over a list, so compiling and
    // matching them is linear and never deeper than the parentheses.
    Predicate parseOr()
    {
        // AND binds tighter than OR: in "A = 1 OR B = 2 AND C = 3" the second term is the whole
        // AND.
        std::vector<Predicate> terms{parseAnd()};
        while (isWord("OR")) {
            advance();
            terms.push_back(parseAnd());
        }
        // A single term is passed through unwrapped, so a plain condition gains no extra call for
        // each grammar level.
        if (terms.size() == 1)
            return std::move(terms.front());
        return [terms = std::move(terms)](const QVector<QVariant> &v) {
            return std::any_of(terms.begin(), terms.end(), [&v](const Predicate &p) { return p(v); });
        };
    }

    Predicate parseAnd()
    {
        std::vector<Predicate> terms{parseNot()};
        while (isWord("AND")) {
            advance();
            terms.push_back(parseNot());
        }
        if (terms.size() == 1)
            return std::move(terms.front());
        return [terms = std::move(terms)](const QVector<QVariant> &v) {
            return std::all_of(terms.begin(), terms.end(), [&v](const Predicate &p) { return p(v); });
        };
    }

    // "NOT NOT NOT x" is counted, not nested.
    Predicate parseNot()
    {
        bool negate = false;
        while (isWord("NOT")) {
            advance();
            negate = !negate;
        }
        Predicate inner = parsePrimary();
        if (!negate)
            return inner;
        // Comparisons with a value are false for a null field, so their NOT is true for it.
        return [inner = std::move(inner)](const QVector<QVariant> &v) { return !inner(v); };
    }

    Predicate parsePrimary()
    {
        if (m_tok.kind == Token::LParen) {
            // Each level of parentheses costs stack while compiling and matching.
            if (++m_depth > kMaxNesting)
                m_lexer.fail(m_tok.position, QStringLiteral("parentheses nested more than %1 deep").arg(kMaxNesting));
            advance();
            Predicate inner = parseOr();
            // Only open levels count: "(A = 1) OR (B = 2)" never goes beyond 1.
            --m_depth;
            if (m_tok.kind != Token::RParen)
                m_lexer.fail(m_tok.position, QStringLiteral("')' expected"));
            advance();
            return inner;
        }
        if (m_tok.kind != Token::Name)
            m_lexer.fail(m_tok.position, QStringLiteral("field name expected"));
        // Copied, because advance() overwrites m_tok.
        const Token nameTok = m_tok;
        const int column = m_defs.indexOf(nameTok.text);
        if (column < 0)
            throw EDatabaseError(QStringLiteral("Field '%1' not found (filter position %2)").arg(nameTok.text).arg(nameTok.position));
        const TFieldDef def = m_defs.at(column);
        advance();
        if (isWord("IS")) {
            advance();
            bool negate = false;
            if (isWord("NOT")) {
                negate = true;
                advance();
            }
            if (!isWord("NULL"))
                m_lexer.fail(m_tok.position, QStringLiteral("NULL expected"));
            advance();
            // Tests the raw value, without fromStorage. For IS NOT NULL negate is true, so a null
            // field gives true != true, which is false.
            return [column, negate](const QVector<QVariant> &v) { return v.at(column).isNull() != negate; };
        }
        if (m_tok.kind != Token::Op) {
            // A Boolean field stands alone as a condition.
            if (def.dataType == Db::ftBoolean)
                return [column](const QVector<QVariant> &v) {
                    // A null Boolean reads as false, so the record does not match.
                    return FieldConvert::fromStorage(Db::ftBoolean, v.at(column)).toBool();
                };
            m_lexer.fail(m_tok.position, QStringLiteral("comparison operator expected"));
        }
        const QString op = m_tok.text;
        // Remembered because a literal that does not convert is reported at its operator.
        const int opPosition = m_tok.position;
        advance();
        QVariant literal;
        if (m_tok.kind == Token::Text || m_tok.kind == Token::Number) {
            // Quoted or not, the literal starts as text and the field's type decides its meaning:
            // for an integer field Qty, Qty = '5' and Qty = 5 are the same.
            literal = m_tok.text;
        } else if (isWord("TRUE") || isWord("FALSE")) {
            literal = isWord("TRUE");
        } else if (isWord("NULL")) {
            literal = QVariant();
        } else {
            m_lexer.fail(m_tok.position, QStringLiteral("value expected"));
        }
        advance();
        const Db::TFieldType type = def.dataType == Db::ftUnknown ? Db::ftString : def.dataType;
        QVariant typed;
        if (!literal.isNull()) {
            try {
                // Text compares in full: a literal is never cut to the field's width.
                typed = FieldConvert::toType(type, literal, 0);
            } catch (const EDatabaseError &e) {
                m_lexer.fail(opPosition, e.message());
            }
            // Keeps Name = '' a comparison with the empty text instead of a null test.
            if (FieldConvert::isTextType(type) && typed.isNull())
                typed = QString();
        }
        // Reached by NULL, and by blank text for a numeric, Boolean or date field. "=" finds null
        // fields, "<>" finds the others, and the ordering operators match nothing.
        if (typed.isNull()) {
            const bool wantNull = op == QLatin1String("=");
            return [column, wantNull, op](const QVector<QVariant> &v) {
                if (op != QLatin1String("=") && op != QLatin1String("<>"))
                    return false;
                return v.at(column).isNull() == wantNull;
            };
        }
        // Captures copies, so the predicate can outlive the parser. A null field fails every
        // operator here: Qty <> 5 skips it too.
        return [column, type, typed, op](const QVector<QVariant> &v) {
            const QVariant value = FieldConvert::fromStorage(type, v.at(column));
            if (value.isNull())
                return false;
            const int c = compareTyped(value, typed);
            // Has to come before the operators, because 2 would otherwise pass as unequal and as
            // greater. A NaN gives this result.
            if (c == 2)
                return false;
            if (op == QLatin1String("=")) return c == 0;
            if (op == QLatin1String("<>")) return c != 0;
            if (op == QLatin1String("<")) return c < 0;
            if (op == QLatin1String("<=")) return c <= 0;
            if (op == QLatin1String(">")) return c > 0;
            // Only ">=" is left, since the lexer produces no operators beyond these six.
            return c >= 0;
        };
    }

    // Exactly 64 open levels are accepted; the next one raises.
    static constexpr int kMaxNesting = 64;
    Lexer m_lexer;
    const TFieldDefs &m_defs;
    Token m_tok;
    int m_depth = 0;
};

class CompiledFilter final : public FilterExpression
{
public:
    explicit CompiledFilter(Predicate p) : m_predicate(std::move(p)) {}
    bool matches(const QVector<QVariant> &values) const override { return m_predicate(values); }

private:
    Predicate m_predicate;
};

} // namespace

std::shared_ptr<FilterExpression> FilterExpression::compile(const QString &text, const TFieldDefs &defs)
{
    // Only the predicate is kept after this call; the parser and its reference to `defs` end with
    // it.
    Parser parser(text, defs);
    return std::make_shared<CompiledFilter>(parser.parse());
}

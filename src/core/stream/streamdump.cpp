/*
 * Parses a component stream into a tree and prints that tree as indented text. dump() collects the
 * top-level components before it prints the first one, so a malformed stream yields no partial
 * text. component() calls itself for children and passes its properties to properties(), which
 * calls value(); value() in turn calls properties() for collection items. The indent handed down
 * is all that these functions share.
 */
#include "streamdump.h"

#include "streamparser.h"

#include <QLocale>

#include <cmath>

namespace StreamDump {

namespace {

QString pad(int indent)
{
    return QString(indent * 2, u' ');
}

QString number(double d)
{
    if (std::isnan(d))
        return QStringLiteral("nan");
    if (std::isinf(d))
        return d < 0 ? QStringLiteral("-inf") : QStringLiteral("inf");
    return QString::number(d, 'g', QLocale::FloatingPointShortest);
}

QString currency(qint64 raw)
{
    const bool negative = raw < 0;
    // The negation happens in unsigned arithmetic because the magnitude of the smallest qint64
    // does not fit a qint64. The sign is printed apart from the digits, since -5000 / 10000 is 0
    // and would lose it: raw -5000 gives "-0.5000".
    const quint64 magnitude = negative ? 0 - quint64(raw) : quint64(raw);
    return QStringLiteral("%1%2.%3")
        .arg(negative ? QStringLiteral("-") : QString())
        .arg(magnitude / 10000)
        .arg(magnitude % 10000, 4, 10, QLatin1Char('0'));
}

QString hex(const QByteArray &bytes, int indent)
{
    // Up to 32 bytes stay on the property's own line. Longer data starts on a new line, one level
    // deeper: 40 bytes give a row of 32 and a row of 8.
    constexpr qsizetype kPerLine = 32;
    if (bytes.size() <= kPerLine)
        return QString::fromLatin1(bytes.toHex().toUpper());
    QString out;
    for (qsizetype i = 0; i < bytes.size(); i += kPerLine)
        out += u'\n' + pad(indent + 1) + QString::fromLatin1(bytes.mid(i, kPerLine).toHex().toUpper());
    return out;
}

// Names print as they are unless they hold a control character (a NUL would end the
// line early wherever the dump goes); those print quoted, control characters as #n.
QString name(const QString &text)
{
    for (QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            return quoted(text);
    return text;
}

// The value gets the same indent as its property, so the closing "end" of a list lines up with the
// property's name.
void properties(QString &out, const std::vector<StreamProperty> &list, int indent)
{
    for (const StreamProperty &p : list)
        out += pad(indent) + name(p.name) + QStringLiteral(" = ") + value(p.value, indent) + u'\n';
}

} // namespace

QString quoted(const QString &text)
{
    QString out;
    // Tells whether a quote is open. Control characters stand outside the quotes, so a, line feed,
    // b gives 'a'#10'b'.
    bool open = false;
    for (QChar c : text) {
        if (c.unicode() < 0x20) {
            if (open)
                out += u'\'';
            open = false;
            out += u'#' + QString::number(c.unicode());
        } else {
            if (!open)
                out += u'\'';
            open = true;
            out += c;
            if (c == u'\'')
                out += c;
        }
    }
    if (open)
        out += u'\'';
    return out.isEmpty() ? QStringLiteral("''") : out;
}

// The first line carries no indent because the caller has already written a label or the padding,
// and the result has no final line break, which the caller adds. Nested lines are padded here.
QString value(const StreamValue &v, int indent)
{
    const QString type = valueTypeName(v.type);
    switch (v.type) {
    case ValueType::Null:
    case ValueType::False:
    case ValueType::True:
    case ValueType::Nil:
        return type;
    case ValueType::Int8:
    case ValueType::Int16:
    case ValueType::Int32:
    case ValueType::Int64:
        return type + u' ' + QString::number(v.integer);
    case ValueType::Currency:
        return type + u' ' + currency(v.integer);
    case ValueType::Extended:
    case ValueType::Single:
    case ValueType::Date:
        return type + u' ' + number(v.real);
    case ValueType::String:
    case ValueType::LString:
    case ValueType::WString:
    case ValueType::Utf8String:
        return type + u' ' + quoted(v.text);
    case ValueType::Ident:
        return type + u' ' + name(v.text);
    case ValueType::Binary:
        return type + QStringLiteral(" %1 bytes ").arg(v.bytes.size()) + hex(v.bytes, indent);
    case ValueType::Set: {
        QStringList names;
        for (const QString &member : v.names)
            names << name(member);
        return type + QStringLiteral(" [") + names.join(QStringLiteral(", ")) + u']';
    }
    case ValueType::List: {
        QString out = type + u'\n';
        for (const StreamValue &element : v.list)
            out += pad(indent + 1) + value(element, indent + 1) + u'\n';
        return out + pad(indent) + QStringLiteral("end");
    }
    case ValueType::Collection: {
        QString out = type + u'\n';
        for (const StreamItem &item : v.items) {
            out += pad(indent + 1) + QStringLiteral("item");
            // The order is optional in the stream: an item prints as "item 3" with one and as
            // plain "item" without.
            if (item.order)
                out += u' ' + QString::number(item.order->integer);
            out += u'\n';
            properties(out, item.properties, indent + 2);
            out += pad(indent + 1) + QStringLiteral("end\n");
        }
        return out + pad(indent) + QStringLiteral("end");
    }
    }
    // A type that has no case above prints as its name alone.
    return type;
}

QString component(const StreamComponent &c, int indent)
{
    // Inline wins when both flags are set, as one keyword is printed.
    QString header = (c.flags & StreamComponent::Inline) ? QStringLiteral("inline")
                     : (c.flags & StreamComponent::Inherited) ? QStringLiteral("inherited")
                                                              : QStringLiteral("object");
    header += u' ';
    if (!c.name.isEmpty())
        header += name(c.name) + QStringLiteral(": ");
    header += name(c.className);
    if (c.flags & StreamComponent::ChildPos)
        header += QStringLiteral(" [%1]").arg(c.childPos);
    QString out = pad(indent) + header + u'\n';
    properties(out, c.properties, indent + 1);
    for (const StreamComponent &child : c.children)
        out += component(child, indent + 1);
    // Unlike value(), the text ends with a line break, so siblings can simply be appended to each
    // other.
    return out + pad(indent) + QStringLiteral("end\n");
}

bool dump(QByteArrayView data, QString *text, StreamError *error)
{
    StreamParser parser(data);
    std::vector<StreamComponent> components;
    // *error is written on failure alone, while *text is cleared on both paths, so earlier content
    // never survives the call.
    if (!parser.parseComponents(components)) {
        *error = parser.error();
        text->clear();
        return false;
    }
    text->clear();
    for (const StreamComponent &c : components)
        *text += component(c);
    return true;
}

} // namespace StreamDump

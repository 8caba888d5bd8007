/*
 * Turns names, arguments and evaluation results into the texts the window shows or inserts, and
 * reads positions back out of error messages. The functions share no state. joinLines with
 * `keepLength` and errorIndex work as a pair: one blank per break keeps an index taken from a
 * message valid in the text before joining.
 */
#include "expressiontext.h"

#include <QRegularExpression>

namespace ExpressionText {

QString joinLines(const QString &text, bool keepLength)
{
    QString s = text;
    if (!keepLength) {
        while (s.endsWith(QLatin1Char('\n')) || s.endsWith(QLatin1Char('\r')))
            s.chop(1);
        while (s.startsWith(QLatin1Char('\n')) || s.startsWith(QLatin1Char('\r')))
            s.remove(0, 1);
        // Pairs go first, or the loop below would make two blanks of each: "\r\nA\r\nB\n" is
        // trimmed to "A\r\nB" and becomes "A B".
        s.replace(QLatin1String("\r\n"), QLatin1String(" "));
    }
    for (QChar &c : s) {
        if (c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QChar::ParagraphSeparator
            || c == QChar::LineSeparator)
            c = QLatin1Char(' ');
    }
    return s;
}

int errorIndex(const QString &message)
{
    static const QRegularExpression position(QStringLiteral(" at position (\\d+)$"));
    const QRegularExpressionMatch m = position.match(message);
    if (!m.hasMatch())
        return -1;
    // "at position 5" gives 4. Position 0, or a number too large for an int, gives -1.
    bool ok = false;
    const int n = m.captured(1).toInt(&ok);
    return ok && n > 0 ? n - 1 : -1;
}

QString validationMessage(const TQREvResult &result)
{
    const QString value = result.isError() ? QString() : resultValueText(result);
    if (!value.isEmpty())
        return QStringLiteral("There are no errors. The result is : ") + value;
    return QStringLiteral("ERROR: ") + result.errorMessage();
}

QString functionCall(const QString &name, const QStringList &arguments)
{
    if (arguments.isEmpty())
        return name;
    return name + QLatin1Char('(') + arguments.join(QStringLiteral(", ")) + QLatin1Char(')');
}

QString argumentLabel(QChar letter, int number)
{
    QString kind;
    switch (letter.toUpper().unicode()) {
    case 'B': kind = QStringLiteral("logical value"); break;
    case 'N': kind = QStringLiteral("numeric value"); break;
    case 'S': kind = QStringLiteral("text Value"); break;
    default: kind = QStringLiteral("value"); break;
    }
    return QStringLiteral("Argument %1 - %2").arg(number).arg(kind);
}

QString fieldEntry(const QString &fieldName, const QString &displayLabel)
{
    if (displayLabel.isEmpty() || displayLabel == fieldName)
        return fieldName;
    return fieldName + QStringLiteral("  (") + displayLabel + QLatin1Char(')');
}

} // namespace ExpressionText

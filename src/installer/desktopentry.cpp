/*
 * Builds the texts of a desktop entry and of a MIME package, and cleans names for use as file
 * names. Nothing here writes a file; the callers get strings and byte arrays. DesktopEntryText
 * passes values through layers of escaping whose order matters: quoting for Exec comes first, then
 * the escaping of string values, then the doubling of percent signs.
 */
#include "desktopentry.h"

#include <QFileInfo>

namespace {
// Inside a quoted argument of Exec, these four are escaped with a backslash.
QString quotedArgument(const QString &argument)
{
    QString quoted;
    for (const QChar c : argument) {
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
            quoted += u'\\';
        quoted += c;
    }
    return u'"' + quoted + u'"';
}

// A string value of the file: no line breaks, backslashes escaped; field codes in Exec
// use "%", so a literal one is doubled there.
QString stringValue(const QString &value)
{
    QString result;
    for (const QChar c : value) {
        if (c == u'\\')
            result += QStringLiteral("\\\\");
        else if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            result += u' ';
        else
            result += c;
    }
    return result;
}

QString execValue(const QString &command)
{
    // Takes a command that is already quoted. The backslashes added by the quoting are doubled in
    // turn, so a$b becomes "a\$b" and then "a\\$b"; a name such as 50% ends as 50%%.
    return stringValue(command).replace(u'%', QStringLiteral("%%"));
}

QString iconFor(const QFileInfo &target)
{
    // The SVG is tried first and wins when both pictures exist. Only the last suffix of the target
    // is dropped, so my.app.bin looks for my.app.svg.
    for (const char *suffix : {".svg", ".png"}) {
        const QFileInfo picture(target.absolutePath() + u'/' + target.completeBaseName() + QLatin1String(suffix));
        if (picture.isFile())
            return picture.absoluteFilePath();
    }
    return target.completeBaseName();
}
}

QString ReportMimeType()
{
    return QStringLiteral("application/x-quillon-report");
}

QString SafeFileName(const QString &name)
{
    QString safe;
    for (const QChar c : name)
        safe += (c == u'/' || c == u'\\' || c.unicode() < 0x20 || c.unicode() == 0x7f) ? QChar(u'_') : c;
    // Trimming comes before the tests, so that a name of blanks or " .. " is caught as well.
    safe = safe.trimmed();
    if (safe.isEmpty() || safe == QLatin1String(".") || safe == QLatin1String(".."))
        return QStringLiteral("_");
    return safe;
}

QByteArray DesktopEntryText(const DesktopEntry &entry)
{
    const QFileInfo target(entry.target);
    // isFile is needed because folders normally carry the execute permission too.
    const bool program = target.isFile() && target.isExecutable();
    QString text = QStringLiteral("[Desktop Entry]\nType=Application\nVersion=1.5\n");
    text += QStringLiteral("Name=") + stringValue(entry.name) + u'\n';
    if (program) {
        // The field code is added after execValue; inside it the percent sign would be doubled and
        // stand for a literal one.
        text += QStringLiteral("Exec=") + execValue(quotedArgument(target.absoluteFilePath())) + QStringLiteral(" %f\n");
        text += QStringLiteral("MimeType=") + ReportMimeType() + QStringLiteral(";\n");
    } else {
        text += QStringLiteral("Exec=xdg-open ") + execValue(quotedArgument(target.absoluteFilePath())) + u'\n';
    }
    text += QStringLiteral("Path=") + stringValue(target.absolutePath()) + u'\n';
    text += QStringLiteral("Icon=") + stringValue(iconFor(target)) + u'\n';
    text += QStringLiteral("Categories=Office;\nTerminal=false\n");
    text += QStringLiteral("X-Quillon-Destination=") + stringValue(entry.destination) + u'\n';
    return text.toUtf8();
}

QByteArray ReportMimePackage()
{
    // The type must stay the same as the one ReportMimeType returns, or the entries would declare
    // a type that this package does not define.
    return QByteArrayLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
        "  <mime-type type=\"application/x-quillon-report\">\n"
        "    <comment>Report definition</comment>\n"
        "    <glob pattern=\"*.qr2\" case-sensitive=\"false\"/>\n"
        "  </mime-type>\n"
        "</mime-info>\n");
}

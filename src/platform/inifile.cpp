#include "inifile.h"

#include "boundedfile.h"

#include "core/cp1252.h"

#include <QFile>
#include <QSaveFile>

#include <climits>

namespace {

// "[Name]" (spaces allowed around) gives Name; anything else gives no section.
std::optional<QString> sectionOf(const QString &line)
{
    const QString t = line.trimmed();
    if (t.size() >= 2 && t.startsWith(u'[')) {
        const int close = t.indexOf(u']');
        if (close > 0)
            return t.mid(1, close - 1).trimmed();
    }
    return std::nullopt;
}

bool splitKey(const QString &line, QString &key, QString &value)
{
    const QString t = line.trimmed();
    if (t.isEmpty() || t.startsWith(u';'))
        return false;
    const int eq = t.indexOf(u'=');
    if (eq < 0)
        return false;
    key = t.left(eq).trimmed();
    value = t.mid(eq + 1).trimmed();
    return !key.isEmpty();
}

QString unquoted(const QString &value)
{
    if (value.size() >= 2 && ((value.startsWith(u'"') && value.endsWith(u'"'))
                              || (value.startsWith(u'\'') && value.endsWith(u'\''))))
        return value.mid(1, value.size() - 2);
    return value;
}

} // namespace

IniFile::IniFile(const QString &fileName) : m_fileName(fileName) {}

std::optional<QStringList> IniFile::loadLines() const
{
    // The name may come from a report (READINI): a FIFO or a device is never read, and a
    // file too large is refused whole, as a part of it could lose keys on the next write.
    const BoundedFile::Result file = BoundedFile::read(m_fileName, kMaxFileBytes);
    if (file.status == BoundedFile::Status::Missing)
        return QStringList();
    if (!file.ok()) {
        m_error = QStringLiteral("Cannot read %1: %2").arg(m_fileName, file.problem);
        return std::nullopt;
    }
    QString text = Cp1252::toUnicode(file.bytes);
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(u'\r', u'\n');
    QStringList lines = text.split(u'\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

std::optional<QStringList> IniFile::linesToChange(const QStringList &texts)
{
    m_error.clear();
    for (const QString &t : texts)
        if (t.contains(u'\r') || t.contains(u'\n')) {
            m_error = QStringLiteral("A line break cannot be written to %1").arg(m_fileName);
            return std::nullopt;
        }
    return loadLines();
}

bool IniFile::saveLines(const QStringList &lines)
{
    QSaveFile f(m_fileName);
    QString text;
    for (const QString &l : lines)
        text += l + QLatin1String("\r\n");
    if (f.open(QIODevice::WriteOnly) && f.write(Cp1252::fromUnicode(text)) >= 0 && f.commit())
        return true;
    m_error = QStringLiteral("Cannot write %1: %2").arg(m_fileName, f.errorString());
    return false;
}

std::optional<QString> IniFile::lookup(const QString &section, const QString &key, bool raw) const
{
    bool inSection = false;
    for (const QString &line : loadLines().value_or(QStringList())) {
        if (auto s = sectionOf(line)) {
            if (inSection)
                return std::nullopt;   // the first section of that name is the one read
            inSection = s->compare(section, Qt::CaseInsensitive) == 0;
            continue;
        }
        QString k, v;
        if (inSection && splitKey(line, k, v) && k.compare(key, Qt::CaseInsensitive) == 0)
            return raw ? v : unquoted(v);
    }
    return std::nullopt;
}

QString IniFile::readString(const QString &section, const QString &key, const QString &defaultValue) const
{
    return lookup(section, key).value_or(defaultValue);
}

int IniFile::readInteger(const QString &section, const QString &key, int defaultValue) const
{
    const auto v = lookup(section, key);
    if (!v)
        return defaultValue;
    // The whole value must be a 32-bit integer, decimal or "0x" hexadecimal; anything
    // else ("12abc", "", "yes") gives the default.
    QString t = v->trimmed();
    bool ok = false;
    qint64 n = 0;
    if (t.size() > 2 && t[0] == u'0' && (t[1] == u'x' || t[1] == u'X')) {
        n = qint64(t.mid(2).toUInt(&ok, 16));
        if (ok)
            return int(quint32(n));
        return defaultValue;
    }
    n = t.toLongLong(&ok, 10);
    if (!ok || n < INT_MIN || n > INT_MAX)
        return defaultValue;
    return int(n);
}

std::optional<QString> IniFile::readRaw(const QString &section, const QString &key) const
{
    return lookup(section, key, true);
}

bool IniFile::readBool(const QString &section, const QString &key, bool defaultValue) const
{
    return readInteger(section, key, defaultValue ? 1 : 0) != 0;
}

bool IniFile::sectionExists(const QString &section) const
{
    for (const QString &line : loadLines().value_or(QStringList()))
        if (auto s = sectionOf(line); s && s->compare(section, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

bool IniFile::valueExists(const QString &section, const QString &key) const
{
    return lookup(section, key).has_value();
}

QStringList IniFile::readSectionValues(const QString &section) const
{
    QStringList result;
    QStringList seen;
    bool inSection = false, done = false;
    for (const QString &line : loadLines().value_or(QStringList())) {
        if (auto s = sectionOf(line)) {
            if (inSection)
                done = true;
            inSection = !done && s->compare(section, Qt::CaseInsensitive) == 0;
            continue;
        }
        QString k, v;
        if (inSection && splitKey(line, k, v) && !seen.contains(k, Qt::CaseInsensitive)) {
            seen << k;
            result << k + u'=' + unquoted(v);
        }
    }
    return result;
}

QStringList IniFile::readSection(const QString &section) const
{
    QStringList keys;
    for (const QString &kv : readSectionValues(section))
        keys << kv.left(kv.indexOf(u'='));
    return keys;
}

QStringList IniFile::readSections() const
{
    QStringList result;
    for (const QString &line : loadLines().value_or(QStringList()))
        if (auto s = sectionOf(line); s && !result.contains(*s, Qt::CaseInsensitive))
            result << *s;
    return result;
}

bool IniFile::writeString(const QString &section, const QString &key, const QString &value)
{
    const std::optional<QStringList> loaded = linesToChange({section, key, value});
    if (!loaded)
        return false;
    QStringList lines = *loaded;
    int sectionLine = -1, lastInSection = -1;
    bool inSection = false;
    for (int i = 0; i < lines.size(); ++i) {
        if (auto s = sectionOf(lines[i])) {
            if (inSection)
                break;
            inSection = s->compare(section, Qt::CaseInsensitive) == 0;
            if (inSection)
                sectionLine = lastInSection = i;
            continue;
        }
        if (!inSection)
            continue;
        QString k, v;
        if (splitKey(lines[i], k, v) && k.compare(key, Qt::CaseInsensitive) == 0) {
            lines[i] = k + u'=' + value;
            return saveLines(lines);
        }
        if (!lines[i].trimmed().isEmpty())
            lastInSection = i;
    }
    if (sectionLine < 0) {
        if (!lines.isEmpty() && !lines.last().trimmed().isEmpty())
            lines << QString();
        lines << u'[' + section + u']' << key + u'=' + value;
    } else {
        lines.insert(lastInSection + 1, key + u'=' + value);
    }
    return saveLines(lines);
}

bool IniFile::writeInteger(const QString &section, const QString &key, int value)
{
    return writeString(section, key, QString::number(value));
}

bool IniFile::writeBool(const QString &section, const QString &key, bool value)
{
    return writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

bool IniFile::deleteKey(const QString &section, const QString &key)
{
    const std::optional<QStringList> loaded = linesToChange({});
    if (!loaded)
        return false;
    QStringList lines = *loaded;
    bool inSection = false;
    for (int i = 0; i < lines.size(); ++i) {
        if (auto s = sectionOf(lines[i])) {
            if (inSection)
                break;
            inSection = s->compare(section, Qt::CaseInsensitive) == 0;
            continue;
        }
        QString k, v;
        if (inSection && splitKey(lines[i], k, v) && k.compare(key, Qt::CaseInsensitive) == 0) {
            lines.removeAt(i);
            return saveLines(lines);
        }
    }
    return true;
}

bool IniFile::eraseSection(const QString &section)
{
    const std::optional<QStringList> loaded = linesToChange({});
    if (!loaded)
        return false;
    const QStringList &lines = *loaded;
    QStringList out;
    bool erasing = false, erased = false;
    for (const QString &line : lines) {
        if (auto s = sectionOf(line)) {
            erasing = !erased && s->compare(section, Qt::CaseInsensitive) == 0;
            if (erasing) {
                erased = true;
                continue;
            }
        }
        if (!erasing)
            out << line;
    }
    return erased ? saveLines(out) : true;
}

#include "inifile.h"

#include "boundedfile.h"

#include "core/cp1252.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

#include <climits>

namespace {

// "[Name]" (spaces allowed around) gives Name; anything else gives no section.
std::optional<QString> sectionOf(const QString &line)
{
    // Text after the first closing bracket is ignored, so "[ A ] x" gives "A". "[]" is a section
    // with an empty name, while "[A" is no header at all.
    const QString t = line.trimmed();
    if (t.size() >= 2 && t.startsWith(u'[')) {
        const int close = t.indexOf(u']');
        if (close > 0)
            return t.mid(1, close - 1).trimmed();
    }
    return std::nullopt;
}

// Splits "key = value" into trimmed parts. Blank lines, ";" comments, lines without "=" and lines
// with nothing before it give false; the outputs count only when the result is true.
bool splitKey(const QString &line, QString &key, QString &value)
{
    const QString t = line.trimmed();
    if (t.isEmpty() || t.startsWith(u';'))
        return false;
    // The first "=" divides, so "a=b=c" is key "a" with value "b=c".
    const int eq = t.indexOf(u'=');
    if (eq < 0)
        return false;
    key = t.left(eq).trimmed();
    value = t.mid(eq + 1).trimmed();
    return !key.isEmpty();
}

QString unquoted(const QString &value)
{
    // The size test keeps a lone quote character from matching as both the opening and the closing
    // one.
    if (value.size() >= 2 && ((value.startsWith(u'"') && value.endsWith(u'"'))
                              || (value.startsWith(u'\'') && value.endsWith(u'\''))))
        return value.mid(1, value.size() - 2);
    return value;
}

} // namespace

IniFile::IniFile(const QString &fileName) : m_fileName(fileName) {}

std::optional<QString> IniFile::decode(const QByteArray &bytes, Encoding &encoding)
{
    auto decodeAs = [&](QStringConverter::Encoding as, qsizetype skip) -> std::optional<QString> {
        QStringDecoder decoder(as, QStringConverter::Flag::Stateless);
        const QString text = decoder.decode(bytes.mid(skip));
        if (decoder.hasError() || !QStringView(text).isValidUtf16() || text.contains(QChar(0)))
            return std::nullopt;
        return text;
    };
    const bool even = bytes.size() % 2 == 0;
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        encoding = Encoding::Utf8Bom;
        return decodeAs(QStringConverter::Utf8, 3);
    }
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        encoding = bytes.startsWith("\xFF\xFE") ? Encoding::Utf16Le : Encoding::Utf16Be;
        if (!even)
            return std::nullopt;
        return decodeAs(encoding == Encoding::Utf16Le ? QStringConverter::Utf16LE : QStringConverter::Utf16BE, 2);
    }
    if (!bytes.contains('\0')) {
        encoding = Encoding::Cp1252;
        return Cp1252::toUnicode(bytes);
    }
    // NUL bytes are no Windows-1252 text; UTF-16 without a mark has them in every other
    // byte of its Latin characters, and only there.
    bool zeroAtEven = false, zeroAtOdd = false;
    for (qsizetype i = 0; i < bytes.size(); ++i)
        if (bytes[i] == '\0')
            (i % 2 ? zeroAtOdd : zeroAtEven) = true;
    if (!even || zeroAtEven == zeroAtOdd)
        return std::nullopt;
    encoding = zeroAtOdd ? Encoding::Utf16Le : Encoding::Utf16Be;
    return decodeAs(zeroAtOdd ? QStringConverter::Utf16LE : QStringConverter::Utf16BE, 0);
}

QByteArray IniFile::encode(const QString &text, Encoding &encoding)
{
    switch (encoding) {
    case Encoding::Cp1252: {
        QByteArray bytes = Cp1252::fromUnicode(text);
        if (Cp1252::toUnicode(bytes) == text)
            return bytes;
        encoding = Encoding::Utf8Bom;
        return encode(text, encoding);
    }
    case Encoding::Utf8Bom:
        return "\xEF\xBB\xBF" + text.toUtf8();
    case Encoding::Utf16Le:
    case Encoding::Utf16Be: {
        QStringEncoder encoder(encoding == Encoding::Utf16Le ? QStringConverter::Utf16LE : QStringConverter::Utf16BE,
                               QStringConverter::Flag::WriteBom);
        return encoder.encode(text);
    }
    }
    return QByteArray();
}

std::optional<QStringList> IniFile::loadLines() const
{
    if (!m_contents) {
        Contents contents;
        // The name may come from a report (READINI): a FIFO or a device is never read, and a
        // file too large is refused whole, as a part of it could lose keys on the next write.
        const BoundedFile::Result file = BoundedFile::read(m_fileName, kMaxFileBytes);
        if (file.status == BoundedFile::Status::Missing) {
            contents.lines = QStringList();
        } else if (!file.ok()) {
            contents.error = QStringLiteral("Cannot read %1: %2").arg(m_fileName, file.problem);
        } else {
            std::optional<QString> text;
            if (!(text = decode(file.bytes, contents.encoding)))
                contents.error = QStringLiteral("Cannot read %1: it is not text in a known encoding").arg(m_fileName);
            if (text) {
                text->replace(QLatin1String("\r\n"), QLatin1String("\n"));
                text->replace(u'\r', u'\n');
                QStringList lines = text->split(u'\n');
                if (!lines.isEmpty() && lines.last().isEmpty())
                    lines.removeLast();
                contents.lines = lines;
            }
        }
        m_contents = std::move(contents);
    }
    if (!m_contents->lines)
        m_error = m_contents->error;
    return m_contents->lines;
}

bool IniFile::decodable() const
{
    return loadLines().has_value();
}

// One pass over the lines: each section name keeps its first section, each key its first
// line there, as the lookups below have always read them.
const IniFile::Contents &IniFile::indexed() const
{
    loadLines();
    Contents &c = *m_contents;
    if (c.indexed)
        return c;
    c.indexed = true;
    Section *current = nullptr;
    for (const QString &line : c.lines.value_or(QStringList())) {
        if (auto s = sectionOf(line)) {
            const QString folded = s->toCaseFolded();
            if (c.sections.contains(folded)) {
                current = nullptr;
            } else {
                c.sectionNames << *s;
                current = &c.sections[folded];
            }
            continue;
        }
        QString k, v;
        if (current && splitKey(line, k, v)) {
            const QString folded = k.toCaseFolded();
            if (!current->values.contains(folded)) {
                current->keys << k;
                current->values.insert(folded, v);
            }
        }
    }
    return c;
}

// Common start of every change: clears the old error, refuses texts with line breaks before
// touching the file, then loads. Callers must stop on nullopt, since saving an empty list instead
// would wipe the file.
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
    Encoding encoding = m_contents ? m_contents->encoding : Encoding::Cp1252;
    if (f.open(QIODevice::WriteOnly) && f.write(encode(text, encoding)) >= 0 && f.commit()) {
        Contents written;
        written.lines = lines;
        written.encoding = encoding;
        m_contents = std::move(written);
        return true;
    }
    m_error = QStringLiteral("Cannot write %1: %2").arg(m_fileName, f.errorString());
    return false;
}

std::optional<QString> IniFile::lookup(const QString &section, const QString &key, bool raw) const
{
    const Contents &c = indexed();
    const auto s = c.sections.constFind(section.toCaseFolded());
    if (s == c.sections.constEnd())
        return std::nullopt;
    const auto v = s->values.constFind(key.toCaseFolded());
    if (v == s->values.constEnd())
        return std::nullopt;
    return raw ? *v : unquoted(*v);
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
    // Hexadecimal covers the full 32 bits and wraps to signed: "0xFFFFFFFF" gives -1. A bare "0x"
    // is too short for this branch and fails as decimal.
    if (t.size() > 2 && t[0] == u'0' && (t[1] == u'x' || t[1] == u'X')) {
        n = qint64(t.mid(2).toUInt(&ok, 16));
        if (ok)
            return int(quint32(n));
        return defaultValue;
    }
    n = t.toLongLong(&ok, 10);
    // Parsing in 64 bits lets values just outside the range be noticed: "2147483648" gives the
    // default instead of wrapping.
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
    return indexed().sections.contains(section.toCaseFolded());
}

bool IniFile::valueExists(const QString &section, const QString &key) const
{
    return lookup(section, key).has_value();
}

QStringList IniFile::readSectionValues(const QString &section) const
{
    const Contents &c = indexed();
    const auto s = c.sections.constFind(section.toCaseFolded());
    if (s == c.sections.constEnd())
        return {};
    QStringList result;
    for (const QString &k : s->keys)
        result << k + u'=' + unquoted(s->values.value(k.toCaseFolded()));
    return result;
}

QStringList IniFile::readSection(const QString &section) const
{
    QStringList keys;
    // A key cannot contain "=", because splitKey() cuts at the first one, so this recovers it
    // exactly.
    for (const QString &kv : readSectionValues(section))
        keys << kv.left(kv.indexOf(u'='));
    return keys;
}

QStringList IniFile::readSections() const
{
    return indexed().sectionNames;
}

// Replaces the first matching key in the first matching section, or else adds the key at that
// section's end, or else appends a new section.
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
            // The key keeps the spelling it has in the file, not the caller's.
            lines[i] = k + u'=' + value;
            return saveLines(lines);
        }
        // Remembers the last line with content, so a new key goes before the blank lines that
        // separate sections. With "[A]", "x=1", "", "[B]" it is 1, and the key is inserted at
        // index 2.
        if (!lines[i].trimmed().isEmpty())
            lastInSection = i;
    }
    if (sectionLine < 0) {
        // Sets the new section off with a blank line unless the file is empty or already ends with
        // one.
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

// Removes only the first match. An absent key counts as success and leaves the file unwritten.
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
            // Every header decides anew, so erasing stops at the next section. The erased flag
            // limits it to the first section of that name; later ones are kept.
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

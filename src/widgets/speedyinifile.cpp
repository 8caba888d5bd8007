/*
 * Loads a language file into one hash table per section and answers lookups from memory. loadFile
 * passes the bytes to loadBytes, which decodes and splits them; parseLine then files each line
 * under the section that its `current` pointer names. Section names and keys are upper-cased both
 * when stored and when asked for, which makes matching ignore case.
 */
#include "speedyinifile.h"

#include "core/cp1252.h"
#include "platform/boundedfile.h"

#include <QFile>

TSpeedyIniFile::LoadResult TSpeedyIniFile::loadFile(const QString &name)
{
    // A FIFO or a device in the file's place is not read: it could wait or grow for ever.
    const BoundedFile::Result file = BoundedFile::read(name, kMaxFileBytes);
    // A file over the limit is still parsed from the part that was read. Other failures return
    // before a member changes, so the earlier contents and file name survive.
    if (!file.ok() && file.status != BoundedFile::Status::TooLarge)
        return LoadResult::NotFound;
    m_fileName = name;
    loadBytes(file.bytes);
    return file.ok() ? LoadResult::Loaded : LoadResult::Truncated;
}

void TSpeedyIniFile::loadBytes(const QByteArray &bytes)
{
    m_sections.clear();
    m_sectionOrder.clear();
    const QString text = Cp1252::toUnicode(bytes);
    Section *current = nullptr;
    qsizetype start = 0;
    const qsizetype size = text.size();
    while (start < size) {
        qsizetype end = start;
        while (end < size && text[end] != u'\r' && text[end] != u'\n')
            ++end;
        // The cut comes before parsing, so a line cut short loses its closing quote and parseLine
        // drops the last character kept instead.
        parseLine(QStringView(text).mid(start, end - start).left(kShortTextMax), current);
        if (end < size && text[end] == u'\r' && end + 1 < size && text[end + 1] == u'\n')
            ++end;
        start = end + 1;
    }
}

void TSpeedyIniFile::parseLine(QStringView line, Section *&current)
{
    if (line.isEmpty())
        return;
    if (line.front() == u'[') {
        const QString name = (line.size() >= 2 ? line.mid(1, line.size() - 2) : QStringView()).toString().toUpper();
        if (m_sections.contains(name)) {
            // A repeated header: its keys are read past and never found.
            current = nullptr;
            return;
        }
        // Inserting can move the hash's entries, but `current` is replaced at each insertion, so
        // it does not keep pointing at a moved one.
        current = &m_sections[name];
        m_sectionOrder.append(name);
        return;
    }
    const qsizetype equals = line.indexOf(u'=');
    if (!current || equals < 0)
        return;
    const QString key = line.left(equals).toString().toUpper();
    if (current->values.contains(key))
        return;
    const QStringView written = line.mid(equals + 1);
    // For Caption="Open" `written` has 6 characters, and the middle 4 give Open. The outer two are
    // not checked to be quotes: Caption=Open gives "pe".
    current->values.insert(key, written.size() >= 2 ? written.mid(1, written.size() - 2).toString() : QString());
    current->order.append(key);
}

QString TSpeedyIniFile::readString(const QString &section, const QString &key, const QString &defaultValue) const
{
    const auto found = m_sections.constFind(section.toUpper());
    if (found == m_sections.cend())
        return defaultValue;
    const auto value = found->values.constFind(key.toUpper());
    if (value == found->values.cend())
        return defaultValue;
    return ShortText(*value);
}

bool TSpeedyIniFile::hasKey(const QString &section, const QString &key) const
{
    const auto found = m_sections.constFind(section.toUpper());
    return found != m_sections.cend() && found->values.contains(key.toUpper());
}

QStringList TSpeedyIniFile::keys(const QString &section) const
{
    // A missing section yields a default Section, hence an empty list.
    return m_sections.value(section.toUpper()).order;
}

#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

// The reader of language files: the whole file is read once into memory and looked up
// many times, as every window translates itself from it.
//
// Format, line by line, Windows-1252 text, lines ended by CR LF, LF or CR:
// - an empty line is skipped;
// - a line starting with "[" opens a section named by the text between its first and
//   last character (the last is normally "]");
// - any other line is a key of the latest section: the key is the text before the first
//   "=", the value the text after it without its first and last character (values are
//   written in double quotes, Caption="Open"; a value shorter than that is empty).
// A line is cut to its first 255 characters. Nothing is trimmed. Section names and keys
// match without regard to case. Within a section the first line of a key wins, and only
// the first header of a section name counts: keys under a repeated header are never
// found. Keys before the first header belong to no section and are skipped, as is a
// line without "=".
class TSpeedyIniFile
{
public:
    // At most this much of a file is read; the rest of a larger file is left out.
    static constexpr qint64 kMaxFileBytes = 16 * 1024 * 1024;

    enum class LoadResult { Loaded, Truncated, NotFound };

    // Replaces what was loaded. NotFound (the file is missing, cannot be read or is not a
    // regular file) leaves the reader as it was, including fileName(). Truncated: only the
    // first kMaxFileBytes were read.
    LoadResult loadFile(const QString &name);
    // Parses `bytes` as the contents of a file (for readers of other sources).
    void loadBytes(const QByteArray &bytes);

    // The file last loaded with success; empty before.
    QString fileName() const { return m_fileName; }

    // The value (at most 255 characters), or `defaultValue` when the section or the key
    // is missing.
    QString readString(const QString &section, const QString &key, const QString &defaultValue = QString()) const;
    bool hasKey(const QString &section, const QString &key) const;

    // Upper-cased names: the sections in file order, the keys of one in file order.
    QStringList sections() const { return m_sectionOrder; }
    QStringList keys(const QString &section) const;

private:
    struct Section {
        QHash<QString, QString> values;
        QStringList order;
    };
    void parseLine(QStringView line, Section *&current);

    QHash<QString, Section> m_sections;
    QStringList m_sectionOrder;
    QString m_fileName;
};

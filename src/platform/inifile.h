#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

// An ini file with the semantics of the Windows profile API: sections and keys matched
// without regard to case, the first occurrence wins, values taken as written (trimmed,
// not unquoted beyond a pair of outer quotes), a missing file or key gives the default.
// Reading never writes the file. Writing changes only the one line concerned, keeps the
// rest of the file as it was, and creates file and section when missing. A file that
// exists but cannot be read is never written (that would lose every other key), and a
// section, key or value with a line break is refused (it would start lines of its own).
// Texts are Windows-1252 on disk, unless the file starts with a byte-order mark (UTF-8 or
// UTF-16) or is UTF-16 without one: such a file is decoded as what it is and written back
// the same way. A Windows-1252 file that must hold a character the code page lacks (a
// file name in another script) is written as UTF-8 with a byte-order mark, so nothing
// comes back as "?".
//
// The file is read and indexed once, at the first read, so that any number of lookups
// costs one pass over it; later changes by another program are seen by a new IniFile.
class IniFile
{
public:
    // A larger file, and anything but a regular file, is not read (reads give the
    // defaults, errorString() says why) and never written.
    static constexpr qint64 kMaxFileBytes = 16 * 1024 * 1024;

    explicit IniFile(const QString &fileName);

    QString fileName() const { return m_fileName; }

    QString readString(const QString &section, const QString &key, const QString &defaultValue) const;
    // A value that is not a whole number (decimal, or hexadecimal after "0x") gives the
    // default.
    int readInteger(const QString &section, const QString &key, int defaultValue) const;
    // Stored as integers: 0 is false, any other number true.
    bool readBool(const QString &section, const QString &key, bool defaultValue) const;
    bool sectionExists(const QString &section) const;
    bool valueExists(const QString &section, const QString &key) const;
    QStringList readSection(const QString &section) const;          // key names, in order
    QStringList readSectionValues(const QString &section) const;    // "key=value" lines
    QStringList readSections() const;
    // The value exactly as written (trimmed, quotes kept); nullopt when the key is absent.
    std::optional<QString> readRaw(const QString &section, const QString &key) const;
    // False when the file exists but cannot be read, or its bytes are not text in the
    // encoding it declares (a broken byte-order mark, NUL bytes without UTF-16): every
    // key then reads as missing and nothing is written.
    bool decodable() const;

    // False when the file could not be read or written, or a name or value is refused;
    // the old file then stays as it was and errorString() says why.
    bool writeString(const QString &section, const QString &key, const QString &value);
    bool writeInteger(const QString &section, const QString &key, int value);
    bool writeBool(const QString &section, const QString &key, bool value);
    bool deleteKey(const QString &section, const QString &key);
    bool eraseSection(const QString &section);
    // Why the last write, delete or erase failed, or a read found the file unreadable.
    QString errorString() const { return m_error; }

private:
    enum class Encoding { Cp1252, Utf8Bom, Utf16Le, Utf16Be };
    struct Section {
        QStringList keys;                 // first spelling, in file order
        QHash<QString, QString> values;   // case-folded key -> value as written
    };
    struct Contents {
        std::optional<QStringList> lines;   // nullopt: unreadable or undecodable
        Encoding encoding = Encoding::Cp1252;
        QString error;
        bool indexed = false;
        QStringList sectionNames;          // first spelling, each name once
        QHash<QString, Section> sections;  // case-folded name -> its first section
    };

    // Every line of the file, none for a missing file; nullopt when it exists but cannot
    // be read or decoded (with m_error set). Read from disk once.
    std::optional<QStringList> loadLines() const;
    const Contents &indexed() const;
    static std::optional<QString> decode(const QByteArray &bytes, Encoding &encoding);
    static QByteArray encode(const QString &text, Encoding &encoding);
    // The lines of the file to change, or nullopt after setting m_error.
    std::optional<QStringList> linesToChange(const QStringList &texts);
    bool saveLines(const QStringList &lines);
    std::optional<QString> lookup(const QString &section, const QString &key, bool raw = false) const;

    QString m_fileName;
    mutable QString m_error;
    mutable std::optional<Contents> m_contents;
};

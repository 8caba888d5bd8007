#pragma once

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
// Texts are Windows-1252 on disk.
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
    // Every line of the file, none for a missing file; nullopt when it exists but cannot
    // be read (with m_error set).
    std::optional<QStringList> loadLines() const;
    // The lines of the file to change, or nullopt after setting m_error.
    std::optional<QStringList> linesToChange(const QStringList &texts);
    bool saveLines(const QStringList &lines);
    std::optional<QString> lookup(const QString &section, const QString &key, bool raw = false) const;

    QString m_fileName;
    mutable QString m_error;
};

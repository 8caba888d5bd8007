#pragma once

#include <QStringList>

class IniFile;

// The recently used report files, most recent first. The window keeps up to 20 in memory
// and stores the first five in the designer ini file ([History] "History1" to "History5").
// Names are full paths and are never cut: a shortened path would name another file.
class FileHistory
{
public:
    static constexpr int kMaxInMemory = 20;
    static constexpr int kStored = 5;

    const QStringList &names() const { return m_names; }
    int size() const { return int(m_names.size()); }
    bool isEmpty() const { return m_names.isEmpty(); }
    QString name(int index) const { return m_names.value(index); }

    // Puts `fileName` first, removing an entry for the same file (compared as cleaned
    // paths) and dropping the oldest beyond the in-memory limit.
    void moveToTop(const QString &fileName);
    void remove(const QString &fileName);
    void clear() { m_names.clear(); }
    // Replaces the list (most recent first); empty names and repeats are skipped.
    void setNames(const QStringList &names);

    // Replaces the list by the stored entries; empty values are skipped.
    void load(const IniFile &ini);
    // Writes the first five entries and deletes stored entries beyond the list. False
    // when the file could not be written (the old file stays).
    bool save(IniFile &ini) const;

private:
    QStringList m_names;
};

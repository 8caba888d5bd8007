#pragma once

#include <QStringList>

// The recently used report files, most recent first. The window keeps up to 20 in memory
// and stores the first five in the designer ini file (through DesignerSettings).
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

private:
    QStringList m_names;
};

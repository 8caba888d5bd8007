#pragma once

#include "persistent.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

// The class library's string list: lines with an optional object attached to each,
// "Name=Value" lookups without regard to case, text joined with CR LF, and a sorted
// mode that keeps lines in order as they are added. Streams store it as "<Prop>.Strings".
class TStringList : public Persistent
{
    Q_OBJECT

public:
    enum class Duplicates { Accept, Ignore, Error };

    explicit TStringList(QObject *parent = nullptr) : Persistent(parent) {}

    int count() const { return int(m_lines.size()); }
    bool isEmpty() const { return m_lines.isEmpty(); }
    QString at(int index) const { return m_lines.value(index); }
    QString operator[](int index) const { return at(index); }
    QObject *objectAt(int index) const;
    const QStringList &lines() const { return m_lines; }

    // Returns the index of the added line (its sorted place in sorted mode); -1 when a
    // duplicate was ignored.
    int add(const QString &line, QObject *object = nullptr);
    void insert(int index, const QString &line, QObject *object = nullptr);
    void set(int index, const QString &line);
    void setObject(int index, QObject *object);
    void removeAt(int index);
    void move(int from, int to);
    void exchange(int a, int b);
    void clear();
    void setLines(const QStringList &lines);
    void addStrings(const QStringList &lines);

    int indexOf(const QString &line) const;   // without regard to case
    int indexOfObject(const QObject *object) const;

    // Name=Value lines. A line without "=" has that whole text as its name.
    int indexOfName(const QString &name) const;
    QString name(int index) const;
    QString valueFromIndex(int index) const;
    QString value(const QString &name) const;   // first match wins; empty when none
    void setValue(const QString &name, const QString &value);   // empty value removes

    // Lines joined with CR LF, each line followed by one (also the last).
    QString text() const;
    // Splits at CR LF, LF or CR; a final line break does not make an empty last line.
    void setText(const QString &text);
    QString commaText() const;

    bool sorted() const { return m_sorted; }
    void setSorted(bool sorted);
    Duplicates duplicates() const { return m_duplicates; }
    void setDuplicates(Duplicates d) { m_duplicates = d; }
    void sort();

    bool assign(const Persistent *other) override;
    void defineProperties(Filer &filer) override;

private:
    int findSorted(const QString &line, bool *found) const;

    QStringList m_lines;
    QList<QPointer<QObject>> m_objects;
    bool m_sorted = false;
    Duplicates m_duplicates = Duplicates::Accept;
};

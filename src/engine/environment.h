#pragma once

#include "core/persistent.h"
#include "core/stringlist.h"

#include <QList>
#include <QString>
#include <QStringList>

// Named expressions that other expressions use by name ("TAXRATE" → "0.19"). A report
// has one (its Functions); the engine keeps one global environment for every report.
// Names are matched without regard to case; the first definition of a name wins.
class TQREnvironment : public Persistent
{
    Q_OBJECT

public:
    struct Entry
    {
        QString name;
        QString expression;
    };

    explicit TQREnvironment(QObject *parent = nullptr);

    QList<Entry> entries() const;
    QStringList names() const;
    bool contains(const QString &name) const { return indexOf(name) >= 0; }
    int indexOf(const QString &name) const;
    // The expression text; empty when the name is unknown.
    QString expression(const QString &name) const;
    // Adds the name or replaces its expression. A name that is not an identifier is
    // refused (false), since expressions could never refer to it.
    bool setExpression(const QString &name, const QString &expression);
    bool remove(const QString &name);
    void clear();

    // As "NAME=expression" lines, the form in which streams and editors keep them.
    QStringList toLines() const;
    void setLines(const QStringList &lines);

    bool assign(const Persistent *other) override;
    void defineProperties(Filer &filer) override;

private:
    // Held as "NAME=expression" lines, the form streams store.
    TStringList m_lines;
};

// The process-wide environment; lives as long as the program.
TQREnvironment &QRGlobalEnvironment();

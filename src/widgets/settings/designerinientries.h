#pragma once

#include "designersettings.h"

#include <QList>
#include <QString>

#include <optional>

class IniFile;

// The keys of "VARAZERA.INI" and how each maps to a field of DesignerSettings, for the
// file class; kept apart so that the file's place and its contents are two concerns.
namespace DesignerIniEntries {

struct Entry {
    QString section;
    QString key;
    std::optional<QString> value;   // nullopt: the key is removed
};

// Reads every key from the first of `layers` that has it; others keep their values.
void read(DesignerSettings &settings, const QList<const IniFile *> &layers);

// The keys the designer writes, with their values as stored.
QList<Entry> written(const DesignerSettings &settings);

// Writes (or removes) every entry; false at the first failure.
bool writeAll(IniFile &file, const QList<Entry> &entries);
// Removes every entry's key.
bool removeAll(IniFile &file, const QList<Entry> &entries);
// Writes into `user` only the entries that differ from `program`'s value or, where
// `program` lacks the key, from the built-in entry at the same place; removes the rest.
bool writeChanges(IniFile &user, const IniFile &program, const QList<Entry> &entries,
                  const QList<Entry> &builtIn);

} // namespace DesignerIniEntries

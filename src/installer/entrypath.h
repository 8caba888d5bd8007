#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The folder components of an archive entry's name, or nothing when the name may not be
// written at all. Backslashes count as separators (archives made on Windows use them);
// empty and "." components are dropped. Refused, with the reason in `why`: an empty
// name, an absolute path, a drive letter, a ".." component and control characters.
std::optional<QStringList> SafeEntryComponents(const QString &name, QString *why);

// True when `path` is `root` or lies below it; both are canonical paths.
bool IsInsideFolder(const QString &path, const QString &root);

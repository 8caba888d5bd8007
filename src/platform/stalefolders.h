#pragma once

#include <QDir>
#include <QString>

// Private folders in the temporary folder carry the id of the process that made them
// ("quillon-cli-run-4711-AbCdEf"), so that a later run can tell a folder left behind by
// a killed run from one still in use.
namespace StaleFolders {

// The template for a QTemporaryDir of this process under `stem`.
QString folderTemplate(const QString &stem, const QString &tempFolder = QDir::tempPath());

// Removes the folders of `stem` whose process has ended, and the unnamed "qt_temp-*"
// folders earlier runs left: only those of this user that are empty, private (0700)
// and untouched for a day, as another program's such folder is never any of that while
// in use. Returns how many went.
int removeStale(const QString &stem, const QString &tempFolder = QDir::tempPath());

}

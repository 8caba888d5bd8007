#pragma once

#include <QList>
#include <QString>

class Form;
class TDataSet;

// Opens every table of a database folder (or server URL) as a dataset owned by `form`,
// named after its file name without the extension ("bookings.DAT" -> "bookings").
// False with the engine's message in *error when the database cannot be opened.
bool OpenAllTables(const QString &location, Form &form, QList<TDataSet *> &dataSets, QString *error);

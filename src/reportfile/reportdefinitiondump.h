#pragma once

#include <QByteArrayView>
#include <QString>

// A readable text of a report definition file: each record with its fields by name, the
// script, the parameter marks, the rich text contents' sizes, and the dataset and
// component sections through the component stream dump. Needs no registered classes.
namespace ReportDefinitionDump {

// False with *error (and the byte offset in it) when the file is damaged; *text then
// holds what was read before the damage.
bool dump(QByteArrayView data, QString *text, QString *error);

} // namespace ReportDefinitionDump

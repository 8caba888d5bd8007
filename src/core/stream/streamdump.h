#pragma once

#include "streamerror.h"
#include "streamvalue.h"

#include <QByteArrayView>
#include <QString>

// A readable text of a component stream, for tests, the command line and debugging.
// It needs no class registry: the stream describes itself. One line per component
// header and per property, children indented by two spaces:
//
//   object Label1: TVARazeraLabel
//     Left = int8 8
//     Caption = string 'Hi'
//     Font.Style = set [fsBold]
//     Lines.Strings = list
//       string 'first'
//     end
//   end
//
// Texts are quoted with '' for a quote and #n for control characters; floats are written
// with the fewest digits that read back to the same double; binary data as hex. Names
// (components, classes, properties, identifiers, set members) print bare unless they hold
// a control character; then they are quoted like texts.
namespace StreamDump {

QString component(const StreamComponent &component, int indent = 0);
QString value(const StreamValue &value, int indent = 0);
QString quoted(const QString &text);

// Parses top-level components (each with its signature) and dumps them. On a malformed
// stream returns false with *error set and *text empty.
bool dump(QByteArrayView data, QString *text, StreamError *error);

} // namespace StreamDump

#pragma once

#include <QByteArray>
#include <QVariant>
#include <QVector>

// Records as bytes, for a temporary file the same program run reads back: the usual
// value types in a compact form, anything else through QDataStream. Not a file format:
// nothing written here outlives the run.
namespace RecordCodec {

// False when a value cannot be written.
bool append(QByteArray &out, const QVector<QVariant> &row);
// Reads the record at `at` and moves `at` past it; false when the bytes do not hold one.
bool read(const QByteArray &in, qsizetype &at, QVector<QVariant> &row);

} // namespace RecordCodec

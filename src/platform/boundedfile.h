#pragma once

#include <QByteArray>
#include <QString>

// Reads a file whose name comes from outside (a report, an ini setting, a language
// choice): only a regular file, and never more than the caller allows. A FIFO, a device
// (/dev/zero), a folder or a socket is refused without being read, so nothing waits for
// a writer or grows without end; opening does not block, so a FIFO put in place of the
// file after the check is refused the same way.
namespace BoundedFile {

enum class Status {
    Read,         // all of the file is in `bytes`
    TooLarge,     // the file holds more than the limit; `bytes` has its first maxBytes
    Missing,      // no file of that name
    NotRegular,   // a FIFO, device, folder or socket
    Unreadable,   // it exists but cannot be read (rights, I/O error)
};

struct Result {
    Status status = Status::Missing;
    QByteArray bytes;
    // Why the file was not read whole, for messages ("it is not a regular file");
    // empty when it was.
    QString problem;
    bool ok() const { return status == Status::Read; }
};

Result read(const QString &fileName, qint64 maxBytes);

} // namespace BoundedFile

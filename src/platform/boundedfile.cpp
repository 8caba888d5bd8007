#include "boundedfile.h"

#include <QFile>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace BoundedFile {

namespace {
Result failed(Status status, const QString &problem)
{
    Result r;
    r.status = status;
    r.problem = problem;
    return r;
}

QString megabytes(qint64 bytes)
{
    return bytes >= 1024 * 1024 ? QStringLiteral("%1 MB").arg(bytes / (1024 * 1024))
                                : QStringLiteral("%1 bytes").arg(bytes);
}
} // namespace

Result read(const QString &fileName, qint64 maxBytes)
{
    if (fileName.isEmpty())
        return failed(Status::Missing, QStringLiteral("no file name was given"));
    // Non-blocking, so that opening a FIFO returns at once instead of waiting for a writer.
    const int fd = ::open(QFile::encodeName(fileName).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        const int error = errno;
        if (error == ENOENT || error == ENOTDIR)
            return failed(Status::Missing, QStringLiteral("it does not exist"));
        if (error == ENXIO)
            return failed(Status::NotRegular, QStringLiteral("it is not a regular file"));
        return failed(Status::Unreadable, QString::fromLocal8Bit(std::strerror(error)));
    }
    struct stat info {};
    Result r;
    if (::fstat(fd, &info) != 0) {
        r = failed(Status::Unreadable, QString::fromLocal8Bit(std::strerror(errno)));
    } else if (!S_ISREG(info.st_mode)) {
        r = failed(Status::NotRegular, QStringLiteral("it is not a regular file"));
    } else {
        // One byte more than allowed tells a file that is too large, even one that grows
        // while it is read.
        const qint64 wanted = qMax<qint64>(0, maxBytes) + 1;
        r.bytes.resize(qsizetype(qMin<qint64>(wanted, qMax<qint64>(info.st_size, 0) + 1)));
        qint64 have = 0;
        while (have < wanted) {
            if (have == r.bytes.size())
                r.bytes.resize(qsizetype(qMin<qint64>(wanted, qMax<qint64>(have * 2, 4096))));
            const ssize_t n = ::read(fd, r.bytes.data() + have, size_t(r.bytes.size() - have));
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0) {
                r = failed(Status::Unreadable, QString::fromLocal8Bit(std::strerror(errno)));
                break;
            }
            if (n == 0)
                break;
            have += n;
        }
        if (r.problem.isEmpty()) {
            r.bytes.resize(qsizetype(qMin(have, maxBytes)));
            r.status = have > maxBytes ? Status::TooLarge : Status::Read;
            if (have > maxBytes)
                r.problem = QStringLiteral("it is larger than %1").arg(megabytes(maxBytes));
        }
    }
    ::close(fd);
    return r;
}

} // namespace BoundedFile

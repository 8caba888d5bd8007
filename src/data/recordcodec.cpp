/*
 * Turns a record into bytes and back, one value after another. A record is a column count followed
 * by its values, and each value is a tag byte followed by a payload whose layout the tag decides.
 * The writing side appends to a buffer; the reading side moves a shared position through it and
 * checks the bytes left before each access, so cut-off data gives false. appendValue and readValue
 * mirror each other, and a change to one payload must be made in both.
 */
#include "recordcodec.h"

#include <QDataStream>
#include <QIODevice>
#include <QDate>
#include <QTime>

#include <cstring>

namespace {

// The tag is written as one byte. Null stands for an invalid variant only; a null that still has a
// type goes under Other so that its type survives.
enum Tag : quint8 { Null, Text, Integer, Real, Boolean, Date, Time, Bytes, Other = 255 };

// Copies the value's memory in the machine's own byte order, which is enough because the same run
// reads it back. T has to be a plain type without pointers.
template<typename T>
void put(QByteArray &out, T value)
{
    out.append(reinterpret_cast<const char *>(&value), sizeof value);
}

// The position moves only when the whole value was there. memcpy is used because a value may start
// at any byte, without the alignment its type needs.
template<typename T>
bool take(const QByteArray &in, qsizetype &at, T &value)
{
    if (at < 0 || in.size() - at < qsizetype(sizeof value))
        return false;
    std::memcpy(&value, in.constData() + at, sizeof value);
    at += sizeof value;
    return true;
}

// A length, then as many bytes (-1: a null text or byte array).
void putBlock(QByteArray &out, const void *data, qint32 length)
{
    put(out, length);
    if (length > 0)
        out.append(static_cast<const char *>(data), length);
}

// data points into the input and is not a copy, so it is good only while that buffer stays
// unchanged. A length of -1 moves the position past the length field alone.
bool takeBlock(const QByteArray &in, qsizetype &at, qint32 &length, const char *&data)
{
    if (!take(in, at, length) || length < -1 || (length > 0 && in.size() - at < length))
        return false;
    data = in.constData() + at;
    at += qMax(0, length);
    return true;
}

bool appendValue(QByteArray &out, const QVariant &v)
{
    // The variant's own null flag is read here, not isNull(). A variant holding a null QString can
    // thus still take the compact path, where length -1 marks it.
    const QVariant::Private &d = v.data_ptr();
    if (!d.is_null) {
        switch (v.typeId()) {
        case QMetaType::QString: {
            const QString &s = *static_cast<const QString *>(v.constData());
            out.append(char(Text));
            // The length counts bytes, two for each UTF-16 unit: "abc" is stored as 6, an empty
            // text as 0 and a null one as -1.
            putBlock(out, s.constData(), s.isNull() ? -1 : qint32(s.size() * 2));
            return true;
        }
        case QMetaType::LongLong:
            out.append(char(Integer));
            put(out, v.toLongLong());
            return true;
        case QMetaType::Double:
            out.append(char(Real));
            put(out, v.toDouble());
            return true;
        case QMetaType::Bool:
            out.append(char(Boolean));
            put(out, quint8(v.toBool()));
            return true;
        case QMetaType::QDate:
            out.append(char(Date));
            // An invalid date has a day number outside QDate's range, so fromJulianDay turns it
            // back into an invalid date.
            put(out, v.toDate().toJulianDay());
            return true;
        case QMetaType::QTime: {
            const QTime t = v.toTime();
            out.append(char(Time));
            // Midnight is 0 milliseconds, so an invalid time needs the negative marker.
            put(out, qint32(t.isValid() ? t.msecsSinceStartOfDay() : -1));
            return true;
        }
        case QMetaType::QByteArray: {
            const QByteArray &b = *static_cast<const QByteArray *>(v.constData());
            out.append(char(Bytes));
            putBlock(out, b.constData(), b.isNull() ? -1 : qint32(b.size()));
            return true;
        }
        default:
            break;
        }
    } else if (!v.isValid()) {
        out.append(char(Null));
        return true;
    }
    // Typed nulls, timestamps (with their zone) and whatever else a driver gives.
    QByteArray streamed;
    QDataStream s(&streamed, QIODevice::WriteOnly);
    // The reader sets the same version; the two must stay equal, as the version decides how the
    // stream lays out a value.
    s.setVersion(QDataStream::Qt_6_4);
    s << v;
    if (s.status() != QDataStream::Ok)
        return false;
    // The tag is added only after streaming succeeded, so a value that cannot be written leaves no
    // bytes of its own.
    out.append(char(Other));
    putBlock(out, streamed.constData(), qint32(streamed.size()));
    return true;
}

bool readValue(const QByteArray &in, qsizetype &at, QVariant &v)
{
    quint8 tag = 0;
    if (!take(in, at, tag))
        return false;
    switch (tag) {
    case Null:
        v = QVariant();
        return true;
    case Text: {
        qint32 length = 0;
        const char *data = nullptr;
        // An odd byte count cannot be UTF-16 text. Accepting it would make the copy below one byte
        // longer than the string made for length / 2 units.
        if (!takeBlock(in, at, length, data) || (length > 0 && length % 2 != 0))
            return false;
        if (length < 0) {
            v = QString();
            return true;
        }
        QString s(length / 2, Qt::Uninitialized);
        std::memcpy(s.data(), data, size_t(length));
        v = std::move(s);
        return true;
    }
    case Integer: {
        qint64 n = 0;
        if (!take(in, at, n))
            return false;
        v = qlonglong(n);
        return true;
    }
    case Real: {
        double d = 0;
        if (!take(in, at, d))
            return false;
        v = d;
        return true;
    }
    case Boolean: {
        quint8 b = 0;
        if (!take(in, at, b))
            return false;
        v = b != 0;
        return true;
    }
    case Date: {
        qint64 day = 0;
        if (!take(in, at, day))
            return false;
        v = QDate::fromJulianDay(day);
        return true;
    }
    case Time: {
        qint32 ms = 0;
        if (!take(in, at, ms))
            return false;
        v = ms < 0 ? QTime() : QTime::fromMSecsSinceStartOfDay(ms);
        return true;
    }
    case Bytes: {
        qint32 length = 0;
        const char *data = nullptr;
        if (!takeBlock(in, at, length, data))
            return false;
        v = length < 0 ? QByteArray() : QByteArray(data, length);
        return true;
    }
    case Other: {
        qint32 length = 0;
        const char *data = nullptr;
        if (!takeBlock(in, at, length, data) || length < 0)
            return false;
        // fromRawData shares the input's bytes without copying them; the stream is used up before
        // this function returns, while the input still exists.
        QDataStream s(QByteArray::fromRawData(data, length));
        s.setVersion(QDataStream::Qt_6_4);
        s >> v;
        return s.status() == QDataStream::Ok;
    }
    default:
        return false;
    }
}

} // namespace

namespace RecordCodec {

bool append(QByteArray &out, const QVector<QVariant> &row)
{
    // A record of the integer 7 and the text "ab" takes 22 bytes: 4 for the count, 1 + 8 for the
    // integer and 1 + 4 + 4 for the text. When a value fails, the bytes already appended stay in
    // the buffer.
    put(out, qint32(row.size()));
    for (const QVariant &value : row)
        if (!appendValue(out, value))
            return false;
    return true;
}

bool read(const QByteArray &in, qsizetype &at, QVector<QVariant> &row)
{
    qint32 columns = 0;
    // Each value takes at least a byte: a count beyond what is left is damage.
    if (!take(in, at, columns) || columns < 0 || columns > in.size() - at)
        return false;
    // The count was checked against the bytes left, so a damaged one cannot ask for a huge
    // allocation. On failure the row may be partly filled and the position may have moved.
    row.resize(columns);
    for (QVariant &value : row)
        if (!readValue(in, at, value))
            return false;
    return true;
}

} // namespace RecordCodec

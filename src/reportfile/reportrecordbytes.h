#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// The byte-level pieces of a report file's own records: little-endian integers, short
// strings (a length byte and Windows-1252 text) and 80-bit extended floats.

// Appends values to a byte array.
class ReportBytesWriter
{
public:
    void u8(quint8 v) { m_bytes.append(char(v)); }
    void boolean(bool v) { u8(v ? 1 : 0); }
    void u16(quint16 v);
    void i16(qint16 v) { u16(quint16(v)); }
    void i32(qint32 v);
    void ext80(double v);
    // Length byte and text, cut to 255 characters.
    void shortString(const QString &text);
    // The short string zero-filled to `size` bytes (size >= 256 keeps all 255 characters).
    void shortStringIn(const QString &text, int size);
    void raw(QByteArrayView bytes) { m_bytes.append(bytes.data(), bytes.size()); }
    void zeros(int count) { m_bytes.append(count, '\0'); }

    const QByteArray &bytes() const { return m_bytes; }
    qsizetype size() const { return m_bytes.size(); }

private:
    QByteArray m_bytes;
};

// Reads values from bytes held in memory. A read past the end fails, leaves the value
// zero and sets failed(); it never reads outside the data, and lengths are checked
// against what is left before anything is copied.
class ReportBytesReader
{
public:
    explicit ReportBytesReader(QByteArrayView data) : m_data(data) {}

    bool u8(quint8 &v);
    bool boolean(bool &v);
    bool u16(quint16 &v);
    bool i16(qint16 &v);
    bool i32(qint32 &v);
    bool ext80(double &v);
    bool shortString(QString &text);
    // A short string stored in a field of `size` bytes; the length byte is limited to the
    // field.
    bool shortStringIn(QString &text, int size);
    bool bytes(qsizetype count, QByteArray &out);
    bool skip(qsizetype count);

    qsizetype position() const { return m_pos; }
    qsizetype remaining() const { return m_data.size() - m_pos; }
    bool atEnd() const { return m_pos >= m_data.size(); }
    bool failed() const { return m_failed; }

private:
    bool take(qsizetype count, const char **at);

    QByteArrayView m_data;
    qsizetype m_pos = 0;
    bool m_failed = false;
};

#pragma once

#include <QByteArray>
#include <QString>

#include <cstring>
#include <type_traits>

// The page model's encoding at the speed of a copy: plain values as their bytes, texts as
// a length and their UTF-16 code units. Pages never outlive the process, so the machine's
// own byte order serves. Every page of a report goes through this twice (into the model,
// out to the output), which through QDataStream took a tenth of a run.
class PageBytesWriter
{
public:
    explicit PageBytesWriter(QByteArray &data) : m_data(data) {}

    template <typename T>
    void put(const T &value)
    {
        static_assert(std::is_trivially_copyable_v<T>);
        m_data.append(reinterpret_cast<const char *>(&value), sizeof(T));
    }
    void putText(const QString &text)
    {
        put(quint32(text.size()));
        m_data.append(reinterpret_cast<const char *>(text.constData()), text.size() * qsizetype(sizeof(QChar)));
    }
    void putBytes(const QByteArray &bytes)
    {
        put(quint32(bytes.size()));
        m_data.append(bytes);
    }

private:
    QByteArray &m_data;
};

// Reads what PageBytesWriter wrote. A read past the end fails and every later one with it
// (the values read then are zero or empty); `ok` tells at the end.
class PageBytesReader
{
public:
    explicit PageBytesReader(const QByteArray &data) : m_data(data) {}

    template <typename T>
    void get(T &value)
    {
        static_assert(std::is_trivially_copyable_v<T>);
        if (!take(sizeof(T))) {
            value = T{};
            return;
        }
        std::memcpy(&value, m_data.constData() + m_pos - qsizetype(sizeof(T)), sizeof(T));
    }
    // Any byte but 0 is true: a damaged byte must not make a bool that is neither.
    void get(bool &value)
    {
        quint8 byte = 0;
        get(byte);
        value = byte != 0;
    }
    void getText(QString &text)
    {
        quint32 size = 0;
        get(size);
        if (!take(qsizetype(size) * qsizetype(sizeof(QChar)))) {
            text.clear();
            return;
        }
        // Copied, not cast: the text need not lie on a two-byte boundary.
        text.resize(qsizetype(size));
        std::memcpy(text.data(), m_data.constData() + m_pos - qsizetype(size) * 2, size_t(size) * 2);
    }
    void getBytes(QByteArray &bytes)
    {
        quint32 size = 0;
        get(size);
        bytes = take(size) ? m_data.mid(m_pos - qsizetype(size), size) : QByteArray();
    }
    bool ok() const { return m_ok; }
    bool atEnd() const { return m_pos == m_data.size(); }

private:
    bool take(qsizetype n)
    {
        if (!m_ok || n < 0 || n > m_data.size() - m_pos)
            return m_ok = false;
        m_pos += n;
        return true;
    }

    const QByteArray &m_data;
    qsizetype m_pos = 0;
    bool m_ok = true;
};

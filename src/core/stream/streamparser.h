#pragma once

#include "streamerror.h"
#include "streamvalue.h"

#include <QByteArrayView>

// Parses component stream bytes into StreamComponent trees without creating anything.
// Every length is checked against the bytes that remain before anything is allocated
// for it, nesting is bounded, and the first fault ends the parse with its byte offset:
// the input may come from any file.
class StreamParser
{
public:
    static constexpr int kMaxComponentDepth = 100;   // components inside components
    static constexpr int kMaxValueDepth = 32;        // lists and collections inside values
    // What the parsed tree may take in memory: a fixed allowance plus a multiple of the
    // data's size. A value costs far more in memory than its smallest encoding (one
    // byte), so without a bound a file of tiny values expands a hundredfold; real
    // report files stay well below the multiple.
    static constexpr qint64 kExpansionAllowance = 64 * 1024 * 1024;
    static constexpr qint64 kExpansionPerByte = 32;

    explicit StreamParser(QByteArrayView data) : m_data(data) {}

    // Top-level components, each preceded by the signature "TPF0", until the end-of-list
    // byte (consumed) or the end of the data.
    bool parseComponents(std::vector<StreamComponent> &components);
    // The signature and one component.
    bool parseTopLevelComponent(StreamComponent &component);
    // One component without signature: prefix, class, name, properties, children.
    bool parseComponent(StreamComponent &component, int depth = 0);
    // A type byte and its value.
    bool parseValue(StreamValue &value, int depth = 0);

    qsizetype offset() const { return m_pos; }
    bool atEnd() const { return m_pos >= m_data.size(); }
    const StreamError &error() const { return m_error; }

private:
    bool fail(const QString &message, qsizetype at = -1);
    // Counts memory the tree takes; false once it passes the bound.
    bool charge(qint64 bytes);
    bool need(qsizetype count, const char *what);
    bool peekByte(quint8 &byte, const char *what);
    bool readByte(quint8 &byte, const char *what);
    bool readInt32Length(qint64 &length, int unitSize, const char *what);
    template <typename T> bool readLittleEndian(T &value);
    bool readShortString(QString &text, const char *what);
    bool parseProperties(std::vector<StreamProperty> &properties, int depth);
    bool parseList(StreamValue &value, int depth);
    bool parseCollection(StreamValue &value, int depth);

    QByteArrayView m_data;
    qsizetype m_pos = 0;
    qint64 m_expanded = 0;
    StreamError m_error;
};

#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

class TStringList;
struct StreamValue;

// What a class tells a component stream about the properties it stores itself, beyond
// its Q_PROPERTYs (the class library's DefineProperties). The stream implements this;
// a class only declares names and how to read and write the values.
class Filer
{
public:
    virtual ~Filer() = default;

    // A binary value (type 10): `read` receives the bytes; `write` gives them. Written
    // only when `hasData` is true.
    virtual void defineBinaryProperty(const QString &name,
                                      const std::function<bool(const QByteArray &)> &read,
                                      const std::function<QByteArray()> &write, bool hasData) = 0;

    // A string list stored as a list of strings: "<Name>.Strings" for a list property.
    virtual void defineStringList(const QString &name, TStringList *list) = 0;

    // Any other value a class stores itself: list-valued properties (type 1) and
    // collections (type 14) among them. `read` receives the value as the stream holds it
    // (see core/stream/streamvalue.h) and returns false when it cannot take it; `write`
    // produces the value. Written only when `hasData` is true. A filer that does not
    // know such values ignores the definition.
    virtual void defineProperty(const QString & /*name*/,
                                const std::function<bool(const StreamValue &)> & /*read*/,
                                const std::function<StreamValue()> & /*write*/, bool /*hasData*/)
    {
    }
};

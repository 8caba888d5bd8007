#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

class TStringList;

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
};

#pragma once

#include "streamvalue.h"

#include "core/filer.h"

#include <functional>
#include <vector>

class QObject;

// The Filer a component stream hands to defineProperties: it records every definition,
// turning binary and string-list definitions into the general form, so the writer can
// write those that have data and the reader can find the one a stored name means.
class DefinitionCollector final : public Filer
{
public:
    struct Definition
    {
        QString name;
        std::function<bool(const StreamValue &)> read;
        std::function<StreamValue()> write;
        bool hasData = false;
    };

    // The definitions of a component or persistent (nullptr for other objects).
    static std::vector<Definition> of(QObject *object);

    void defineBinaryProperty(const QString &name, const std::function<bool(const QByteArray &)> &read,
                              const std::function<QByteArray()> &write, bool hasData) override;
    void defineStringList(const QString &name, TStringList *list) override;
    void defineProperty(const QString &name, const std::function<bool(const StreamValue &)> &read,
                        const std::function<StreamValue()> &write, bool hasData) override;

    std::vector<Definition> definitions;
};

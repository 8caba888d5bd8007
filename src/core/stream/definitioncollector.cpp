/*
 * Runs an object's defineProperties() against a temporary collector and returns what it recorded
 * as pairs of read and write closures. Nothing is read or written while collecting; the caller
 * invokes the closures later, so the object and its string lists must still be alive then. Whether
 * a definition has data, however, is fixed at the moment of collecting.
 */
#include "definitioncollector.h"

#include "core/component.h"
#include "core/persistent.h"
#include "core/stringlist.h"

std::vector<DefinitionCollector::Definition> DefinitionCollector::of(QObject *object)
{
    DefinitionCollector collector;
    if (auto *component = qobject_cast<Component *>(object))
        component->defineProperties(collector);
    else if (auto *persistent = qobject_cast<Persistent *>(object))
        persistent->defineProperties(collector);
    // The explicit move is needed because a member of a local object is not moved by a plain
    // return.
    return std::move(collector.definitions);
}

void DefinitionCollector::defineBinaryProperty(const QString &name,
                                               const std::function<bool(const QByteArray &)> &read,
                                               const std::function<QByteArray()> &write, bool hasData)
{
    // The reader closure fails on any type but Binary and when no read function was given. A
    // missing write function yields an empty binary value instead.
    definitions.push_back({name,
                           [read](const StreamValue &v) { return v.type == ValueType::Binary && read && read(v.bytes); },
                           [write]() { return StreamValue::fromBinary(write ? write() : QByteArray()); },
                           hasData});
}

void DefinitionCollector::defineStringList(const QString &name, TStringList *list)
{
    if (!list)
        return;
    definitions.push_back({name,
                           [list](const StreamValue &v) {
                               if (v.type != ValueType::List)
                                   return false;
                               // Lines are gathered first and set in one go, so a list with a
                               // non-text item is refused with the target unchanged.
                               QStringList lines;
                               for (const StreamValue &line : v.list) {
                                   if (!line.isText())
                                       return false;
                                   lines << line.text;
                               }
                               list->setLines(lines);
                               return true;
                           },
                           [list]() { return StreamValue::fromStrings(list->lines()); },
                           !list->isEmpty()});
}

void DefinitionCollector::defineProperty(const QString &name, const std::function<bool(const StreamValue &)> &read,
                                         const std::function<StreamValue()> &write, bool hasData)
{
    definitions.push_back({name, read, write, hasData});
}

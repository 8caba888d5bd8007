#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>

class Component;
struct QMetaObject;

// Creates components from their class names, as a component stream needs. Names are
// matched without regard to case.
class ClassRegistry
{
public:
    using Factory = std::function<Component *(Component *owner)>;

    static ClassRegistry &instance();

    void registerClass(const QString &className, const QMetaObject *meta, Factory factory);
    template <typename T>
    void registerClass()
    {
        registerClass(QString::fromLatin1(T::staticMetaObject.className()), &T::staticMetaObject,
                      [](Component *owner) -> Component * { return new T(owner); });
    }

    bool contains(const QString &className) const;
    const QMetaObject *metaObject(const QString &className) const;
    // nullptr for an unknown class.
    Component *create(const QString &className, Component *owner) const;
    QStringList classNames() const;

private:
    struct Entry {
        QString name;
        const QMetaObject *meta = nullptr;
        Factory factory;
    };
    QHash<QString, Entry> m_entries;   // key: upper-case class name
};

// Each layer registers its stream classes in one function of its own (registerDataClasses,
// registerEngineClasses, ...) that programs and tests call at start. Static registrars
// are avoided on purpose: the linker drops unreferenced objects of a static library.

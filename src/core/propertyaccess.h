#pragma once

#include "event.h"

#include <QString>

class QMetaProperty;
class QObject;
class TFont;

// Get and set published properties of any object by name, as the designer does for
// whatever is selected. Names match without regard to case; writes go through the
// properties' own setters. A missing property, a wrong type or a refused value is
// silent: setters do nothing, getters give a neutral value. Nothing here throws.

bool HasProperty(const QObject *object, const QString &name);   // events count as properties

QObject *GetObjectProperty(const QObject *object, const QString &name);
// Sets only when the value is none or an instance of the property's class.
void SetObjectProperty(QObject *object, const QString &name, QObject *value);

// True only when the property exists and its ordinal value is exactly 1.
bool GetBoolProperty(const QObject *object, const QString &name);
void SetBoolProperty(QObject *object, const QString &name, bool value);

// Integers, enumerations, sets (their bit mask), characters; 0 when absent.
qint64 GetOrdProperty(const QObject *object, const QString &name);
void SetOrdProperty(QObject *object, const QString &name, qint64 value);

// The same two reads by a property found once (PropertyTraits::find), for a caller that
// reads it of many objects of one class; an invalid property reads as absent.
bool GetBoolProperty(const QObject *object, const QMetaProperty &property);
qint64 GetOrdProperty(const QObject *object, const QMetaProperty &property);

double GetFloatProperty(const QObject *object, const QString &name);
void SetFloatProperty(QObject *object, const QString &name, double value);

QString GetStrProperty(const QObject *object, const QString &name);
void SetStrProperty(QObject *object, const QString &name, const QString &value);

// Binds an event property to a handler; a null method clears it. A handler of the wrong
// signature is ignored.
void SetMethodProperty(QObject *object, const QString &eventName, const MethodRef &method);
MethodRef GetMethodProperty(const QObject *object, const QString &eventName);

TFont *GetFontProperty(const QObject *object);

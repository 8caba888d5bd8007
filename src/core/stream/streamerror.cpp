/*
 * Turns both fault structs into one-line messages; a StreamFault without a component name is
 * located by its class name.
 */
#include "streamerror.h"

QString StreamError::toString() const
{
    return QStringLiteral("byte offset %1: %2").arg(offset).arg(message);
}

QString StreamFault::toString() const
{
    QString where = componentName.isEmpty() ? className : componentName;
    if (!propertyName.isEmpty())
        where += u'.' + propertyName;
    return QStringLiteral("byte offset %1: %2: %3").arg(offset).arg(where, message);
}

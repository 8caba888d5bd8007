#pragma once

#include "core/form.h"

#include <QMetaObject>
#include <QString>

class Component;

// The searches the designer's functions make over the open forms (Form::openForms(), in
// creation order: the application's window list). Names are matched without regard to
// case, as component names are. A component of another class than the one asked for is
// passed over, never returned.
namespace ComponentLookup {

// The element lookup: every window that owns a design-time report, then (unless
// `windowsOnly`) every data module that owns one; the first component of that name that
// is a printable, a band or other panel, a report, a dataset or a data source.
Component *reportElement(const QString &name, bool windowsOnly);

// The typed lookup: every window, then every data module; the first component of that
// name that is an instance of `type` (or derived) and, when `fieldName` is given, a
// dataset with a field of that name.
Component *typed(const QString &name, const QMetaObject &type, const QString &fieldName = QString());

template <typename T>
T *typed(const QString &name, const QString &fieldName = QString())
{
    return static_cast<T *>(typed(name, T::staticMetaObject, fieldName));
}

// The first component of that name and class over the windows alone (no data modules),
// in window-list order, or in reverse order when `lastFirst`.
Component *inWindows(const QString &name, const QMetaObject &type, bool lastFirst = false);

template <typename T>
T *inWindows(const QString &name)
{
    return static_cast<T *>(inWindows(name, T::staticMetaObject));
}

// Whether the form owns a design-time report.
bool ownsDesignReport(const Form *form);

} // namespace ComponentLookup

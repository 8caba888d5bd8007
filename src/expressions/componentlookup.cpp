/*
 * Finds components by name across the open forms in two layers: helpers that scan one kind of
 * form, and public functions that run them over the windows first and, where wanted, the data
 * modules second. A window's component therefore hides a data module's namesake. The first
 * acceptable match ends a search; null means that nothing matched, and callers must test for it.
 */
#include "componentlookup.h"

#include "data/dataset.h"
#include "data/datasource.h"
#include "elements/designquickreport.h"
#include "engine/modelobject.h"
#include "engine/printable.h"

#include <algorithm>

namespace ComponentLookup {

namespace {

// Walks the meta-object chain from the object's own class up to the root, because `type` is known
// only at run time and qobject_cast needs a compile-time class. The templates in the header rely
// on this test for their static_cast.
bool isInstanceOf(const QObject *object, const QMetaObject &type)
{
    for (const QMetaObject *m = object->metaObject(); m; m = m->superClass())
        if (m == &type)
            return true;
    return false;
}

// What the element lookup accepts: what scripts may colour, move and change.
bool isReportElement(const Component *c)
{
    return qobject_cast<const TQRPrintable *>(c) || qobject_cast<const TQRBasePanel *>(c)
           || qobject_cast<const TDataSet *>(c) || qobject_cast<const TDataSource *>(c);
}

Component *elementIn(Form::Kind kind, const QString &name)
{
    for (Form *form : Form::openForms(kind)) {
        if (!ownsDesignReport(form))
            continue;
        Component *c = form->findComponent(name);
        if (c && isReportElement(c))
            return c;
    }
    return nullptr;
}

Component *typedIn(Form::Kind kind, const QString &name, const QMetaObject &type, const QString &fieldName)
{
    for (Form *form : Form::openForms(kind)) {
        Component *c = form->findComponent(name);
        if (!c || !isInstanceOf(c, type))
            continue;
        if (fieldName.isEmpty())
            return c;
        // With a field name given, a component that is no dataset casts to null and is passed
        // over, just like a dataset that lacks the field.
        auto *dataSet = qobject_cast<TDataSet *>(c);
        if (dataSet && dataSet->findField(fieldName))
            return c;
    }
    return nullptr;
}

} // namespace

bool ownsDesignReport(const Form *form)
{
    for (const Component *c : form->components())
        if (qobject_cast<const TDesignQuickReport *>(c))
            return true;
    return false;
}

Component *reportElement(const QString &name, bool windowsOnly)
{
    if (Component *c = elementIn(Form::Kind::Window, name))
        return c;
    return windowsOnly ? nullptr : elementIn(Form::Kind::DataModule, name);
}

Component *typed(const QString &name, const QMetaObject &type, const QString &fieldName)
{
    if (Component *c = typedIn(Form::Kind::Window, name, type, fieldName))
        return c;
    return typedIn(Form::Kind::DataModule, name, type, fieldName);
}

Component *inWindows(const QString &name, const QMetaObject &type, bool lastFirst)
{
    // A local copy, so reversing it leaves the application's own list as it was.
    QList<Form *> windows = Form::openForms(Form::Kind::Window);
    if (lastFirst)
        std::reverse(windows.begin(), windows.end());
    for (Form *form : windows) {
        Component *c = form->findComponent(name);
        if (c && isInstanceOf(c, type))
            return c;
    }
    return nullptr;
}

} // namespace ComponentLookup

/*
 * Decides whether one inspector row may be edited and puts the reason into words. lockOf tests its
 * rules in a fixed order and returns the first that applies, so the order decides which reason the
 * user sees. The two text functions look the lock up in one constant table, which holds a language
 * key beside a built-in text.
 */
#include "propertylocks.h"

#include "core/propertyaccess.h"
#include "core/propertytraits.h"
#include "data/dataset.h"

#include <QObject>

namespace {

bool named(const QString &name, const char *candidate)
{
    // The whole path has to match, letter case aside: "size.left" is "Size.Left", but "Frame.SQL"
    // is not "SQL".
    return name.compare(QLatin1String(candidate), Qt::CaseInsensitive) == 0;
}

bool isProtectionFlag(const QString &path)
{
    for (const char *flag : {"BlockDelete", "BlockMove", "BlockResize", "BlockEdit", "BlockChange", "BlockSelection"})
        if (named(path, flag))
            return true;
    return false;
}

// A property that says where data comes from: a reference to a dataset or a name of one.
bool isDatasetProperty(const QObject *element, const QString &path)
{
    for (const char *name : {"DataSet", "DataSource", "MasterSource", "MasterFields", "DatabaseName", "TableName"})
        if (named(path, name))
            return true;
    const QMetaProperty p = PropertyTraits::find(element, path);
    // Under any other name a pointer property still counts when its class is TDataSet or descends
    // from it. Anything that is not a pointer leaves the target null and gives false.
    const QMetaObject *target = p.isValid() && PropertyTraits::isObjectPointer(p) ? p.metaType().metaObject() : nullptr;
    return target && target->inherits(&TDataSet::staticMetaObject);
}

bool anyHas(const QList<QObject *> &elements, const char *flag)
{
    // One flagged element is enough to lock the whole selection; an empty selection gives false.
    for (const QObject *e : elements)
        if (GetBoolProperty(e, QString::fromLatin1(flag)))
            return true;
    return false;
}

struct LockText {
    PropertyLock lock;
    const char *key;
    const char *builtIn;
};
const LockText kLockTexts[] = {
    {PropertyLock::Protected, "InspectorLockProtected", "The element is protected against changes."},
    {PropertyLock::Moving, "InspectorLockMoving", "The element is protected against moving."},
    {PropertyLock::Resizing, "InspectorLockResizing", "The element is protected against resizing."},
    {PropertyLock::ProtectionRight, "InspectorLockProtection", "You may not change the protection of elements."},
    {PropertyLock::SqlRight, "InspectorLockSql", "You may not edit SQL."},
    {PropertyLock::ScriptRight, "InspectorLockScript", "You may not edit scripts."},
    {PropertyLock::DatasetRight, "InspectorLockDataset", "You may not change datasets."},
    {PropertyLock::ReadOnlyKind, "InspectorLockShownOnly", "Change this in the element's property dialog."},
};

} // namespace

PropertyLock lockOf(const QList<QObject *> &elements, const InspectedProperty &property, const InspectorRights &rights)
{
    const QString &path = property.path;
    // Tested ahead of the rights, so such a row reports this reason even when a right is missing
    // too.
    if (property.kind == PropertyKind::Lines)
        return PropertyLock::ReadOnlyKind;
    // Returns in both cases, so these rows never reach the BlockChange and BlockEdit test below.
    if (isProtectionFlag(path))
        return rights.protection ? PropertyLock::None : PropertyLock::ProtectionRight;
    if (named(path, "SQL") && !rights.sql)
        return PropertyLock::SqlRight;
    if (path.contains(QLatin1String("Script"), Qt::CaseInsensitive) && !rights.script)
        return PropertyLock::ScriptRight;
    // The first element stands for the selection; the isEmpty() test must come before first(),
    // which needs a non-empty list.
    if (!rights.datasets && !elements.isEmpty() && isDatasetProperty(elements.first(), path))
        return PropertyLock::DatasetRight;
    // Either flag locks whatever row gets this far, so Moving and Resizing are reported only when
    // neither is set.
    if (anyHas(elements, "BlockChange") || anyHas(elements, "BlockEdit"))
        return PropertyLock::Protected;
    if ((named(path, "Size.Left") || named(path, "Size.Top")) && anyHas(elements, "BlockMove"))
        return PropertyLock::Moving;
    if ((named(path, "Size.Width") || named(path, "Size.Height")) && anyHas(elements, "BlockResize"))
        return PropertyLock::Resizing;
    return PropertyLock::None;
}

namespace {
const LockText *lockTextOf(PropertyLock lock)
{
    for (const LockText &t : kLockTexts)
        if (t.lock == lock)
            return &t;
    // PropertyLock::None has no row in the table, so it ends here and both text functions return
    // an empty string.
    return nullptr;
}
} // namespace

QString propertyLockKey(PropertyLock lock)
{
    const LockText *t = lockTextOf(lock);
    return t ? QString::fromLatin1(t->key) : QString();
}

QString propertyLockText(PropertyLock lock)
{
    const LockText *t = lockTextOf(lock);
    return t ? QString::fromLatin1(t->builtIn) : QString();
}

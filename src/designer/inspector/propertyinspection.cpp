/*
 * Works out which rows the inspector can show for a selection. RowCollector walks the first
 * element's meta-object and turns its properties into rows without values, entering sub-objects
 * such as fonts. inspectProperties then keeps the rows that all selected elements have, reads each
 * value or marks the row mixed, asks for its lock, drops headings left without rows and sorts by
 * section.
 */
#include "propertyinspection.h"

#include "propertygroups.h"
#include "propertyvalues.h"

#include "core/component.h"
#include "core/persistent.h"
#include "core/propertyaccess.h"
#include "core/propertytraits.h"
#include "core/stringlist.h"
#include "data/dataset.h"
#include "engine/modelobject.h"
#include "engine/quickrep.h"

#include <QMetaEnum>
#include <QMetaProperty>

#include <algorithm>

namespace {

// Case is ignored, so "size" and "Size" count as the same name in every test made through this
// function.
bool named(const QString &name, const char *candidate)
{
    return name.compare(QLatin1String(candidate), Qt::CaseInsensitive) == 0;
}

// An element that is not a model object counts as measured in millimetres. Units other than the
// three named give no suffix, and the number stands alone.
QString unitSuffix(const QObject *element)
{
    auto *object = qobject_cast<const TQRModelObject *>(element);
    switch (object ? object->units() : QR::MM) {
    case QR::MM: return QStringLiteral(" mm");
    case QR::Inches: return QStringLiteral(" in");
    case QR::Characters: return QStringLiteral(" chars");
    default: return QString();
    }
}

// Components a reference property may point at: those of the element's form of the
// property's class, with a name, not internal ("__"), not the element itself.
QStringList referenceChoices(const QObject *element, const QMetaObject *target)
{
    // The list begins with an empty name, so there is a blank choice even when no component fits.
    // The sort below starts one place later to keep it on top.
    QStringList names{QString()};
    auto *component = qobject_cast<const Component *>(element);
    if (!component || !component->owner())
        return names;
    for (const Component *c : component->owner()->components()) {
        if (c == component || c->name().isEmpty() || c->name().startsWith(QLatin1String("__")))
            continue;
        // Without a target class every other named component is accepted.
        if (!target || c->metaObject()->inherits(target))
            names << c->name();
    }
    std::sort(names.begin() + 1, names.end(), [](const QString &a, const QString &b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    return names;
}

// The fields of the element's dataset, as DataField names them.
QStringList fieldChoices(QObject *element)
{
    // When no dataset comes back the list is empty, and the field can then only be typed.
    auto *dataset = qobject_cast<TDataSet *>(GetObjectProperty(element, QStringLiteral("DataSet")));
    if (!dataset)
        return {};
    QStringList names;
    for (const QString &name : dataset->fieldNames())
        if (!name.startsWith(QLatin1String("__")))
            names << name;
    return names;
}

// Gathers the rows of one element. collect calls itself through collectObject for a sub-object,
// with the path so far as prefix; depth is 0 for the element and 1 inside a sub-object, and a
// plain sub-object met at depth 1 gets no row. The number of selected elements matters only for
// the Name row.
class RowCollector
{
public:
    RowCollector(QObject *element, int selected) : m_element(element), m_selected(selected) {}

    InspectedProperties rows;

    void collect(const QMetaObject *meta, const QString &prefix, const QString &parent, int depth)
    {
        // Starting after QObject's own properties leaves out objectName.
        for (int i = QObject::staticMetaObject.propertyCount(); i < meta->propertyCount(); ++i) {
            const QMetaProperty p = meta->property(i);
            const QString name = QString::fromLatin1(p.name());
            if (!p.isWritable() || skipped(meta, p, name, prefix))
                continue;
            InspectedProperty row;
            row.path = prefix + name;
            row.parentPath = parent;
            row.label = name;
            // Asked with the element and the full path, even inside a sub-object, because the
            // section depends on both.
            row.group = groupOfProperty(m_element, row.path);
            if (PropertyTraits::isObjectPointer(p)) {
                collectObject(p, row, depth);
                continue;
            }
            // The first test that fits decides the kind, so their order matters. A colour is taken
            // as one whatever its C++ type, and flags are tested before enumerations because Qt's
            // isEnumType() is true for flag types as well.
            if (PropertyTraits::isColor(meta, name)) {
                row.kind = PropertyKind::Color;
            } else if (p.isFlagType()) {
                collectFlags(p, row);
                continue;
            } else if (p.isEnumType()) {
                row.kind = PropertyKind::Enumeration;
                const QMetaEnum e = p.enumerator();
                for (int k = 0; k < e.keyCount(); ++k) {
                    // Both lists grow in step, so the index picked in the drop-down also finds the
                    // number to set.
                    row.choices << withoutTypePrefix(QString::fromLatin1(e.key(k)));
                    row.choiceValues << e.value(k);
                }
            } else if (p.metaType().id() == QMetaType::Bool) {
                row.kind = PropertyKind::Boolean;
            } else if (p.metaType().id() == QMetaType::Double) {
                row.kind = PropertyKind::Length;
                // Only the lengths under Size carry the element's unit; other doubles use the same
                // kind of row without a suffix.
                row.unitSuffix = prefix == QLatin1String("Size.") ? unitSuffix(m_element) : QString();
            } else if (PropertyTraits::isOrdinal(p)) {
                row.kind = PropertyKind::Integer;
            } else if (p.metaType().id() == QMetaType::QString) {
                if (prefix.isEmpty() && named(name, "Name")) {
                    // A name must be unique, so several elements cannot be given one together and
                    // the row is left out. The empty prefix matters: a Name inside a sub-object is
                    // an ordinary text.
                    if (m_selected != 1)
                        continue;
                    row.kind = PropertyKind::Name;
                } else if (named(name, "DataField")) {
                    row.kind = PropertyKind::DataField;
                    row.choices = fieldChoices(m_element);
                } else if (name.contains(QLatin1String("Expression"), Qt::CaseInsensitive)) {
                    row.kind = PropertyKind::Expression;
                } else {
                    row.kind = PropertyKind::Text;
                }
            } else {
                // A type that none of the tests knows gets no row.
                continue;
            }
            rows << row;
        }
    }

private:
    bool skipped(const QMetaObject *meta, const QMetaProperty &p, const QString &name, const QString &prefix) const
    {
        // meta is the class that holds the property, so inside a sub-object these tests look at
        // the sub-object and not at the selected element.
        const bool model = meta->inherits(&TQRModelObject::staticMetaObject);
        // The integer geometry is the zoomed picture of Size, which the rows show.
        if (model && prefix.isEmpty())
            for (const char *geometry : {"Left", "Top", "Width", "Height"})
                if (named(name, geometry))
                    return true;
        // The loader link is the loader's to set.
        if (named(name, "VARazeraer"))
            return true;
        const bool font = meta->inherits(&TFont::staticMetaObject);
        if (font && named(name, "Height"))
            return true;   // Size (points) says it
        // Decided before the isStored() test at the end, so the size is shown even when it is
        // declared as not stored.
        if (font && named(name, "Size"))
            return false;
        if (model && named(name, "Size"))
            return false;
        return !p.isStored();
    }

    void collectObject(const QMetaProperty &p, InspectedProperty &row, int depth)
    {
        const QMetaObject *target = p.metaType().metaObject();
        if (!target)
            return;
        if (target->inherits(&Component::staticMetaObject)) {
            row.kind = PropertyKind::Reference;
            row.choices = referenceChoices(m_element, target);
            rows << row;
        } else if (target->inherits(&TStringList::staticMetaObject)) {
            row.kind = PropertyKind::Lines;
            rows << row;
        } else if (target->inherits(&Persistent::staticMetaObject) && depth == 0) {
            if (named(row.label, "Size")) {
                // Size gets no heading: its rows have an empty parent and stand at the top level,
                // while their paths keep the prefix, as in "Size.Left".
                collect(target, row.path + u'.', QString(), depth + 1);
                return;
            }
            row.kind = target->inherits(&TFont::staticMetaObject) ? PropertyKind::Font : PropertyKind::Heading;
            // The row goes in ahead of its children, so it stands above them; a count of before +
            // 1 afterwards means that none followed. A font stays even then, as it has a value and
            // an editor of its own.
            const qsizetype before = rows.size();
            rows << row;
            collect(target, row.path + u'.', row.path, depth + 1);
            if (rows.size() == before + 1 && row.kind == PropertyKind::Heading)
                rows.removeLast();   // nothing to show under it (a picture, the functions)
        }
    }

    void collectFlags(const QMetaProperty &p, const InspectedProperty &set)
    {
        const QMetaEnum e = p.enumerator();
        for (int k = 0; k < e.keyCount(); ++k) {
            // The copy takes over the set's group and parent, so the bits stand side by side
            // without a heading of their own. The path keeps the full key and the label the short
            // one: a key fsBold in a set Style gives "Style.fsBold" and "Bold".
            InspectedProperty row = set;
            const QString key = QString::fromLatin1(e.key(k));
            row.path = set.path + u'.' + key;
            row.label = withoutTypePrefix(key);
            row.kind = PropertyKind::FlagBit;
            row.flag = e.value(k);
            // A key worth 0 stands for no bit that a check box could switch.
            if (row.flag != 0)
                rows << row;
        }
    }

    QObject *m_element;
    int m_selected;
};

} // namespace

QString withoutTypePrefix(const QString &key)
{
    // For "taCenter" the loop stops at 2 and "Center" is returned. "Solid" stops at 0 and stays
    // whole, and so does a key entirely in lower case, of which nothing would be left.
    qsizetype i = 0;
    while (i < key.size() && key[i].isLower())
        ++i;
    return i > 0 && i < key.size() ? key.mid(i) : key;
}

InspectedProperties inspectProperties(const QList<QObject *> &elements, const InspectorRights &rights)
{
    if (elements.isEmpty() || !elements.first())
        return {};
    // The first element is the pattern: a property that only the others have never gets a row.
    RowCollector collector(elements.first(), int(elements.size()));
    collector.collect(elements.first()->metaObject(), QString(), QString(), 0);
    InspectedProperties rows;
    for (InspectedProperty &row : collector.rows) {
        // Each element must yield a holder for the row, and the holder must have the property; a
        // single element without it drops the row for the whole selection.
        const bool everyoneHasIt = std::all_of(elements.cbegin(), elements.cend(), [&](QObject *e) {
            QObject *holder = PropertyValues::holderOf(e, row);
            return holder && HasProperty(holder, PropertyValues::leafName(row));
        });
        if (!everyoneHasIt)
            continue;
        row.value = PropertyValues::read(elements.first(), row);
        for (QObject *e : elements.mid(1)) {
            // Every other element is compared with the first, and one difference settles it: 10,
            // 10 and 25 make the row mixed with a null value. With a single element the loop does
            // not run.
            if (!PropertyValues::same(PropertyValues::read(e, row), row.value)) {
                row.mixed = true;
                row.value = QVariant();
                break;
            }
        }
        // The list was read from the first element's dataset, and the others may use different
        // ones.
        if (row.kind == PropertyKind::DataField && row.mixed)
            row.choices.clear();
        row.lock = lockOf(elements, row, rights);
        rows << row;
    }
    // A sub-object's heading whose rows all went (the others lack them) goes too.
    rows.removeIf([&rows](const InspectedProperty &r) {
        return r.kind == PropertyKind::Heading && std::none_of(rows.cbegin(), rows.cend(), [&r](const InspectedProperty &c) {
                   return c.parentPath == r.path;
               });
    });
    // The sort must be stable: it keeps the order of declaration within a section, and with it
    // each heading above its rows, which share its section because only the first part of their
    // path decides it.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const InspectedProperty &a, const InspectedProperty &b) { return a.group < b.group; });
    return rows;
}

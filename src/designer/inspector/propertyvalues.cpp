/*
 * Moves one inspector row's value between an element and the editor. The row's dotted path is
 * split into the object that holds the property and the property's own name; read and write both
 * resolve these first, then choose the typed accessor by the row's kind. Nothing is cached, so
 * each call walks the path again and sees the objects as they are now. A path that leads nowhere
 * makes read return an invalid value and write do nothing.
 */
#include "propertyvalues.h"

#include "core/component.h"
#include "core/font.h"
#include "core/propertyaccess.h"
#include "core/stringlist.h"
#include "widgets/language.h"

#include <QStringList>

namespace PropertyValues {

namespace {

// The published names from the element to the holder: all steps but the last, and for a
// flag bit the last two (its path ends in the bit's name).
QStringList holderSteps(const InspectedProperty &property)
{
    // "Caption" leaves no steps, so the element itself is the holder; "Size.Left" leaves Size; a
    // flag bit such as "Font.Style.fsBold" loses two steps and leaves Font.
    QStringList steps = property.path.split(u'.');
    steps.removeLast();
    if (property.kind == PropertyKind::FlagBit && !steps.isEmpty())
        steps.removeLast();
    return steps;
}

} // namespace

QObject *holderOf(QObject *element, const InspectedProperty &property)
{
    QObject *holder = element;
    for (const QString &step : holderSteps(property)) {
        // The test stands before each step so that a null sub-object ends the walk; a null from
        // the last step is returned after the loop.
        if (!holder)
            return nullptr;
        holder = GetObjectProperty(holder, step);
    }
    return holder;
}

QString leafName(const InspectedProperty &property)
{
    const QStringList steps = property.path.split(u'.');
    // For "Font.Style.fsBold" this is "Style", the property that stores the whole set. value()
    // gives an empty name when a flag path has a single step, and last() always finds one because
    // split() never returns an empty list.
    return property.kind == PropertyKind::FlagBit ? steps.value(steps.size() - 2) : steps.last();
}

bool same(const QVariant &a, const QVariant &b)
{
    // qFuzzyCompare works relative to the size of its arguments and is of no use around zero,
    // hence the added 1.0: 0 and 1e-13 count as equal, 10.0 and 10.1 do not. One double among the
    // two values is enough to compare this way.
    if (a.typeId() == QMetaType::Double || b.typeId() == QMetaType::Double)
        return qFuzzyCompare(1.0 + a.toDouble(), 1.0 + b.toDouble());
    return a == b;
}

QString fontDescription(QObject *object)
{
    auto *font = qobject_cast<TFont *>(object);
    if (!font)
        return QString();
    struct StyleWord {
        Vcl::TFontStyle style;
        const char *key;
        const char *builtIn;
    };
    // The words appear in the order of this table, and they are translated on each call, so a
    // changed language shows at the next read.
    static const StyleWord kWords[] = {
        {Vcl::fsBold, "InspectorBold", "Bold"},
        {Vcl::fsItalic, "InspectorItalic", "Italic"},
        {Vcl::fsUnderline, "InspectorUnderline", "Underline"},
        {Vcl::fsStrikeOut, "InspectorStrikeOut", "StrikeOut"},
    };
    QStringList styles;
    for (const StyleWord &w : kWords)
        if (font->style().testFlag(w.style))
            styles << Language::text(QStringLiteral("RepFormDB"), QString::fromLatin1(w.key), QString::fromLatin1(w.builtIn));
    QString text = QStringLiteral("%1, %2 pt").arg(font->name()).arg(font->size());
    if (!styles.isEmpty())
        text += QStringLiteral(", ") + styles.join(u' ');
    return text;
}

QFont qFontOf(QObject *element, const InspectedProperty &property)
{
    auto *font = qobject_cast<TFont *>(GetObjectProperty(holderOf(element, property), leafName(property)));
    // Anything other than a TFont gives a default QFont.
    return font ? font->toQFont() : QFont();
}

QVariant read(QObject *element, const InspectedProperty &property)
{
    QObject *holder = holderOf(element, property);
    const QString name = leafName(property);
    // The invalid QVariant tells "no such property" apart from the empty string that a heading or
    // an unset reference gives.
    if (!holder || !HasProperty(holder, name))
        return QVariant();
    switch (property.kind) {
    case PropertyKind::Heading:
        return QString();
    case PropertyKind::Font:
        return fontDescription(GetObjectProperty(holder, name));
    case PropertyKind::Length:
        return GetFloatProperty(holder, name);
    case PropertyKind::Integer:
    case PropertyKind::Color:
    case PropertyKind::Enumeration:
        return GetOrdProperty(holder, name);
    case PropertyKind::Boolean:
        return GetBoolProperty(holder, name);
    case PropertyKind::FlagBit:
        // The property holds all flags in one number: with 5 stored, flag 4 reads true and flag 2
        // reads false.
        return (GetOrdProperty(holder, name) & property.flag) != 0;
    case PropertyKind::Reference: {
        auto *component = qobject_cast<Component *>(GetObjectProperty(holder, name));
        return component ? component->name() : QString();
    }
    case PropertyKind::Lines: {
        auto *lines = qobject_cast<TStringList *>(GetObjectProperty(holder, name));
        // Trimming first keeps a final line break from becoming a trailing " / ": "a\r\nb\r\n" is
        // shown as "a / b".
        return lines ? lines->text().trimmed().replace(u'\n', QStringLiteral(" / ")).remove(u'\r') : QString();
    }
    case PropertyKind::Name:
    case PropertyKind::DataField:
    case PropertyKind::Expression:
    case PropertyKind::Text:
        return GetStrProperty(holder, name);
    }
    return QVariant();
}

void write(QObject *element, const InspectedProperty &property, const QVariant &value)
{
    QObject *holder = holderOf(element, property);
    const QString name = leafName(property);
    if (!holder || !HasProperty(holder, name))
        return;
    switch (property.kind) {
    case PropertyKind::Heading:
    case PropertyKind::Lines:
    case PropertyKind::Name:   // names change only through the unique-name rule
        return;
    case PropertyKind::Font:
        // The element's own TFont is changed in place, not replaced, and only when the value can
        // be turned into a QFont.
        if (auto *font = qobject_cast<TFont *>(GetObjectProperty(holder, name)); font && value.canConvert<QFont>())
            font->setFromQFont(value.value<QFont>());
        return;
    case PropertyKind::Length:
        SetFloatProperty(holder, name, value.toDouble());
        return;
    case PropertyKind::Integer:
    case PropertyKind::Color:
    case PropertyKind::Enumeration:
        SetOrdProperty(holder, name, value.toLongLong());
        return;
    case PropertyKind::Boolean:
        SetBoolProperty(holder, name, value.toBool());
        return;
    case PropertyKind::FlagBit: {
        // The current set is read first so that the other flags survive: 5 with flag 2 switched on
        // becomes 7, 5 with flag 4 switched off becomes 1.
        const qint64 bits = GetOrdProperty(holder, name);
        SetOrdProperty(holder, name, value.toBool() ? (bits | property.flag) : (bits & ~property.flag));
        return;
    }
    case PropertyKind::Reference: {
        const QString target = value.toString();
        // The name is looked up among the components of the element's owner, not of the holder,
        // which may be a mere sub-object.
        auto *component = qobject_cast<Component *>(element);
        Component *owner = component ? component->owner() : nullptr;
        Component *found = target.isEmpty() || !owner ? nullptr : owner->findComponent(target);
        // An empty name clears the reference; a name that is not found leaves the old one in
        // place.
        if (target.isEmpty() || found)
            SetObjectProperty(holder, name, found);
        return;
    }
    case PropertyKind::DataField:
    case PropertyKind::Expression:
    case PropertyKind::Text:
        SetStrProperty(holder, name, value.toString());
        return;
    }
}

} // namespace PropertyValues

/*
 * Turns a report into the rows of a structure tree: which bands and elements there are, in what
 * order, how each is worded and which do not print. The order of the bands comes from BandStack,
 * while printedBands works out separately which of them the fill reaches; the function "of" joins
 * the two and passes a band's hidden state on to its elements. The wording reads each object's
 * class and properties and needs no layout.
 */
#include "reportstructure.h"

#include "core/propertyaccess.h"
#include "engine/bands.h"
#include "engine/fill/bandstack.h"
#include "engine/quickrep.h"

#include <QFileInfo>
#include <QSet>

#include <algorithm>

namespace {

// Reading order inside a band: from the top, then from the left (as Tab walks them).
void sortByPlace(QList<TQRModelObject *> &elements)
{
    // The stable sort leaves elements at the very same place in the order of their parent's child
    // list.
    std::stable_sort(elements.begin(), elements.end(), [](const TQRModelObject *a, const TQRModelObject *b) {
        const QRectF ra = a->designRect();
        const QRectF rb = b->designRect();
        return ra.top() != rb.top() ? ra.top() < rb.top() : ra.left() < rb.left();
    });
}

QString text(const ReportStructure::TextLookup &texts, const char *key, const char *builtIn)
{
    // An empty lookup function is allowed and yields the built-in English text.
    const QString english = QString::fromUtf8(builtIn);
    return texts ? texts(QString::fromLatin1(key), english) : english;
}

// Serves two tables: element rows are found by className, band rows by their index, so those leave
// className empty.
struct Kind {
    const char *className;
    const char *key;
    const char *builtIn;
};

// One row per kind of element the designer places; classes not listed show their class
// name without its prefix.
const Kind kElementKinds[] = {
    {"TVARazeraLabel", "KindLabel", "Label"},
    {"TVARazeraDBText", "KindDatafield", "Data field"},
    {"TVARazeraExpr", "KindExpression", "Expression"},
    {"TVARazeraSysdata", "KindSysdata", "System data"},
    {"TVARazeraMemo", "KindMemo", "Memo"},
    {"TVARazeraRichtext", "KindRichtext", "Rich text"},
    {"TVARazeraDBRichtext", "KindDBRichtext", "Rich text field"},
    {"TVARazeraShape", "KindShape", "Shape"},
    {"TVARazeraImage", "KindImage", "Image"},
    {"TVARazeraDBImage", "KindDBImage", "Image field"},
    {"TVARazeraBarcode", "KindBarcode", "Barcode"},
    {"TVARazeraChart", "KindChart", "Chart"},
};

// By the engine's band type, in its order.
const Kind kBandKinds[] = {
    {"", "BandTitle", "Title"},           {"", "BandPageHeader", "Page header"},
    {"", "BandDetail", "Detail"},         {"", "BandPageFooter", "Page footer"},
    {"", "BandSummary", "Summary"},       {"", "BandGroupHeader", "Group header"},
    {"", "BandGroupFooter", "Group footer"}, {"", "BandSubDetail", "Sub-detail"},
    {"", "BandColumnHeader", "Column header"}, {"", "BandOverlay", "Overlay"},
    {"", "BandChild", "Child band"},
};

QString firstLine(const QString &value)
{
    constexpr int kShown = 32;
    QString line = value.section(u'\n', 0, 0).trimmed();
    // The ellipsis counts towards the limit: a line of 40 characters becomes 31 plus the ellipsis,
    // 32 in all.
    if (line.size() > kShown)
        line = line.left(kShown - 1) + QChar(0x2026);
    return line;
}

// The first source that gives something wins: field, expression, caption, file name. A sub-detail
// answers with its dataset alone, and other bands stop before the caption.
QString detailOf(const TQRModelObject *object)
{
    if (auto *sub = qobject_cast<const TQRSubDetail *>(object))
        return sub->dataSet() ? sub->dataSet()->name() : QString();
    if (const QString field = GetStrProperty(object, QStringLiteral("DataField")); !field.isEmpty()) {
        const auto *dataSet = qobject_cast<const Component *>(GetObjectProperty(object, QStringLiteral("DataSet")));
        return dataSet && !dataSet->name().isEmpty() ? dataSet->name() + u'.' + field : field;
    }
    if (const QString expression = GetStrProperty(object, QStringLiteral("Expression")); !expression.isEmpty())
        return firstLine(expression);
    if (qobject_cast<const TQRCustomBand *>(object))
        return QString();
    if (const QString caption = GetStrProperty(object, QStringLiteral("Caption")); !caption.isEmpty())
        return firstLine(caption);
    if (const QString file = GetStrProperty(object, QStringLiteral("Filename")); !file.isEmpty())
        return QFileInfo(file).fileName();
    return QString();
}

bool switchedOff(const QObject *object)
{
    // Presence is tested first, so an object without the property does not count as switched off.
    if (HasProperty(object, QStringLiteral("EditorEnabled")) && !GetBoolProperty(object, QStringLiteral("EditorEnabled")))
        return true;
    return HasProperty(object, QStringLiteral("Enabled")) && !GetBoolProperty(object, QStringLiteral("Enabled"));
}

// The bands the fill prints, as it collects them: every band a group or sub-detail prints,
// the first band from the top of each kind that prints once, groups and sub-details with a
// dataset, and the children of printed bands.
QSet<const TQRCustomBand *> printedBands(const TQuickRep *report)
{
    // Works on a copy sorted by position, because "first of its kind" below means nearest to the
    // top; the report's own list keeps its order.
    QList<TQRCustomBand *> bands = report->bands();
    std::stable_sort(bands.begin(), bands.end(), [](const TQRCustomBand *a, const TQRCustomBand *b) {
        return a->designRect().top() < b->designRect().top();
    });
    // Bands owned by a group or by a sub-detail with a dataset. They are settled in this first
    // pass and skipped in the second, so that a header or footer is not judged by its own band
    // type. An owner without such a band may put a null in both sets.
    QSet<const TQRCustomBand *> attached;
    QSet<const TQRCustomBand *> printed;
    for (const TQRCustomBand *b : std::as_const(bands)) {
        if (auto *g = qobject_cast<const TQRGroup *>(b)) {
            attached.insert(g->footerBand());
            printed.insert(g->footerBand());
        } else if (auto *s = qobject_cast<const TQRSubDetail *>(b); s && s->dataSet()) {
            attached.insert(s->headerBand());
            attached.insert(s->footerBand());
            printed.insert(s->headerBand());
            printed.insert(s->footerBand());
        }
    }
    // For kinds that print once: of two detail bands at 40 and 90, the one at 40 takes the kind
    // and the other stays unprinted.
    QSet<int> kindsTaken;
    for (const TQRCustomBand *b : std::as_const(bands)) {
        // Child bands wait for the loop at the end, since they depend on their parent.
        if (attached.contains(b) || qobject_cast<const TQRChildBand *>(b))
            continue;
        if (qobject_cast<const TQRGroup *>(b)) {
            printed.insert(b);
        } else if (auto *s = qobject_cast<const TQRSubDetail *>(b)) {
            if (s->dataSet())
                printed.insert(b);
        } else {
            switch (b->bandType()) {
            case QR::rbTitle: case QR::rbPageHeader: case QR::rbPageFooter: case QR::rbColumnHeader:
            case QR::rbSummary: case QR::rbOverlay: case QR::rbDetail:
                if (!kindsTaken.contains(b->bandType())) {
                    kindsTaken.insert(b->bandType());
                    printed.insert(b);
                }
                break;
            // Any other type that reaches this point has no owner and stays out of the set.
            default: break;
            }
        }
    }
    // Chains of children: each step needs its parent printed.
    for (bool grew = true; grew;) {
        // Repeats until a pass adds nothing, because a child may be sorted ahead of its parent.
        // With a chain detail, C1, C2 and C2 listed before C1, the first pass adds C1, the second
        // C2, and the third ends the loop.
        grew = false;
        for (const TQRCustomBand *b : std::as_const(bands))
            if (auto *child = qobject_cast<const TQRChildBand *>(b);
                child && !printed.contains(child) && child->parentBand() && printed.contains(child->parentBand())) {
                printed.insert(child);
                grew = true;
            }
    }
    // Takes out the null left by groups or sub-details without a header or footer.
    printed.remove(nullptr);
    return printed;
}

} // namespace

ReportStructure::Layout ReportStructure::of(const TQuickRep *report)
{
    Layout layout;
    if (!report)
        return layout;
    const QSet<const TQRCustomBand *> printed = printedBands(report);
    for (const BandStack::Place &place : BandStack::layout(report)) {
        Band band{place.band, {}};
        // A hidden band hides its elements too, even those that are switched on themselves.
        const bool bandHidden = switchedOff(place.band) || !printed.contains(place.band);
        if (bandHidden)
            layout.hidden.insert(place.band);
        for (TQRModelObject *child : place.band->children()) {
            band.elements << child;
            if (bandHidden || switchedOff(child))
                layout.hidden.insert(child);
        }
        sortByPlace(band.elements);
        layout.bands << band;
    }
    // Bands are children of the report as well, so they are filtered out here.
    for (TQRModelObject *child : report->children())
        if (!qobject_cast<TQRCustomBand *>(child)) {
            layout.onPage << child;
            if (switchedOff(child))
                layout.hidden.insert(child);
        }
    sortByPlace(layout.onPage);
    return layout;
}

QString ReportStructure::kindText(const TQRModelObject *object, const TextLookup &texts)
{
    if (!object)
        return QString();
    // The class is asked before the band type, so a child band, sub-detail or group gets its text
    // whatever type it reports. The rows are indexed by the engine's enumeration, so kBandKinds
    // must keep the same order.
    if (qobject_cast<const TQRChildBand *>(object))
        return text(texts, kBandKinds[QR::rbChild].key, kBandKinds[QR::rbChild].builtIn);
    if (qobject_cast<const TQRSubDetail *>(object))
        return text(texts, kBandKinds[QR::rbSubDetail].key, kBandKinds[QR::rbSubDetail].builtIn);
    if (qobject_cast<const TQRGroup *>(object))
        return text(texts, kBandKinds[QR::rbGroupHeader].key, kBandKinds[QR::rbGroupHeader].builtIn);
    if (auto *band = qobject_cast<const TQRCustomBand *>(object)) {
        const int type = band->bandType();
        // A type outside the table falls through to the class name instead of reading past the
        // end.
        if (type >= 0 && size_t(type) < std::size(kBandKinds))
            return text(texts, kBandKinds[type].key, kBandKinds[type].builtIn);
    }
    const QLatin1String className(object->metaObject()->className());
    // Compares the exact class name, so a class derived from a listed one is shown by its own
    // name.
    for (const Kind &kind : kElementKinds)
        if (className == QLatin1String(kind.className))
            return text(texts, kind.key, kind.builtIn);
    QString shown = className;
    // Only the first matching prefix is cut: "TQRFoo" becomes "Foo", and a name with neither
    // prefix is shown whole.
    for (const char *prefix : {"TVARazera", "TQR"})
        if (shown.startsWith(QLatin1String(prefix)))
            return shown.mid(int(qstrlen(prefix)));
    return shown;
}

QString ReportStructure::rowText(const TQRModelObject *object, const TextLookup &texts)
{
    if (!object)
        return QString();
    QString row = kindText(object, texts);
    // Name and hint are each added only when present, so a nameless object without a hint shows
    // its kind alone.
    if (!object->name().isEmpty())
        row += u' ' + object->name();
    if (const QString detail = detailOf(object); !detail.isEmpty())
        row += QStringLiteral(" (") + detail + u')';
    return row;
}

bool ReportStructure::isHidden(const TQRModelObject *object, const TQuickRep *report)
{
    if (!object)
        return false;
    // Without a report only the object's own switches can be judged, not whether its band prints.
    if (!report)
        return switchedOff(object);
    // Builds the whole layout for one answer; a caller with many objects does better to call "of"
    // once and look in its hidden set. An object that is not part of this report counts as not
    // hidden.
    return of(report).hidden.contains(object);
}

QStringList ReportStructure::locks(const TQRModelObject *object)
{
    QStringList set;
    // The result follows the order of this list.
    for (const char *flag : {"BlockDelete", "BlockMove", "BlockResize", "BlockEdit", "BlockChange"})
        if (GetBoolProperty(object, QString::fromLatin1(flag)))
            set << QString::fromLatin1(flag);
    return set;
}

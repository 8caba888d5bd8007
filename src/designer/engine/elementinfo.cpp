/*
 * Builds the one-line information text for an element or band. Both public functions rely on
 * describe, which tries the known classes one after another and adds what the element shows to its
 * kind and name. The kind words are fixed in the code, while shapes, system data and band types
 * are looked up in the catalogue by key.
 */
#include "elementinfo.h"

#include "reportfile/fieldlists.h"
#include "reportfile/messagecatalogue.h"

#include "elements/designbands.h"
#include "elements/designgraphicelements.h"
#include "elements/designtextelements.h"

namespace {

// Message keys indexed by the engine's enumerations, in enumeration order.
const char *const kBandTypeKeys[] = {"BandTitle",       "BandPageheader",  "BandDetail",    "BandPagefooter",
                                     "BandSummary",     "BandGroupheader", "BandGroupfooter", "BandSubDetail",
                                     "BandColumnheader", "BandOverlay",    "BandChildband"};
const char *const kSysdataKeys[] = {"SysdataTime",        "SysdataDate",        "SysdataDateTime",
                                    "SysdataPagenumber",  "SysdataReporttitle", "SysdataDetailcounter",
                                    "SysdataDetailnumber"};
const char *const kShapeKeys[] = {"ShapeRectangle",      "ShapeCircle",        "ShapeVerticalLine",
                                  "ShapeHorizontalLine", "ShapeTopBottomLines", "ShapeLeftRightLines"};

// The range is taken from the length of the array, so adding a key extends it without further
// change. An index outside gives an empty text: with six shape keys, 6 and −1 both do.
template <size_t N>
QString keyText(const TStringList &catalogue, const char *const (&keys)[N], int index)
{
    if (index < 0 || size_t(index) >= N)
        return QString();
    return MessageCatalogue::lookup(catalogue, QString::fromLatin1(keys[index]));
}

// Reads the dataset's name without a test, so describe checks for null first and leaves this part
// out for an unbound element.
QString fieldAndDataset(const TDataSet *dataSet, const QString &field)
{
    return QStringLiteral(" (Field:") + LabelOfFieldName(dataSet, field) + QStringLiteral(", Database:") +
           dataSet->name() + QStringLiteral(")");
}

// The first match wins, and qobject_cast also accepts derived classes. If one of these classes
// derives from another, the derived one has to be tested first or it would be described as its
// base.
QString describe(const TQRModelObject *e, const TStringList &catalogue)
{
    const QString name = e->name();
    if (qobject_cast<const TVARazeraMemo *>(e))
        return QStringLiteral("Memo ") + name;
    if (auto *image = qobject_cast<const TVARazeraDBImage *>(e)) {
        if (!image->dataSet())
            return QStringLiteral("Database image ") + name;
        return QStringLiteral("Database image ") + name + fieldAndDataset(image->dataSet(), image->dataField());
    }
    if (auto *image = qobject_cast<const TVARazeraImage *>(e))
        return QStringLiteral("Image ") + name + QStringLiteral(" (Filename:") + image->filename() + QStringLiteral(")");
    if (auto *shape = qobject_cast<const TVARazeraShape *>(e))
        return QStringLiteral("Shape ") + name + QStringLiteral(" (") + keyText(catalogue, kShapeKeys, shape->shape()) +
               QStringLiteral(")");
    if (auto *sys = qobject_cast<const TVARazeraSysdata *>(e))
        return QStringLiteral("Systemdata ") + name + QStringLiteral(" (Data:") +
               keyText(catalogue, kSysdataKeys, sys->data()) + QStringLiteral(")");
    if (auto *band = qobject_cast<const TQRCustomBand *>(e))
        return QStringLiteral("Band ") + name + QStringLiteral(" (Bandtype:") +
               keyText(catalogue, kBandTypeKeys, band->bandType()) + QStringLiteral(")");
    if (auto *field = qobject_cast<const TVARazeraDBText *>(e)) {
        if (!field->dataSet())
            return QStringLiteral("Datafield ") + name;
        return QStringLiteral("Datafield ") + name + fieldAndDataset(field->dataSet(), field->dataField());
    }
    if (auto *expr = qobject_cast<const TVARazeraExpr *>(e))
        return QStringLiteral("Expression ") + name + QStringLiteral(" : ") + expr->expression();
    if (qobject_cast<const TVARazeraLabel *>(e))
        return QStringLiteral("Label ") + name;
    // An element of a kind not listed above ends here, and DescribeElement then adds no position
    // to the empty text.
    return QString();
}

} // namespace

QString DescribeElement(const TQRModelObject *element, const TStringList &catalogue)
{
    if (!element)
        return QString();
    QString text = describe(element, catalogue);
    if (!text.isEmpty() && !qobject_cast<const TQRCustomBand *>(element))
        text += QStringLiteral("  [Position: ") + QString::number(element->left()) + QLatin1Char('/') +
                QString::number(element->top()) + QLatin1Char(']');
    // The cut comes after the position is added, so a long text loses the position first: a
    // description of 250 characters leaves room for 5 more.
    return text.left(255);
}

QString DescribeElementKind(const TQRModelObject *element, const TStringList &catalogue)
{
    // Null is caught here because describe reads the name at once.
    return element ? describe(element, catalogue).left(255) : QString();
}

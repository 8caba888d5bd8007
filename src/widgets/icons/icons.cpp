#include "icons.h"

#include <QHash>

#include <initializer_list>

namespace {

struct Picture {
    const char *file;                        // in resources/icons, without ".svg"
    std::initializer_list<const char *> names;
};

// One row per picture: the tool bar's buttons with the menu entries that share their
// action, the palette's buttons, the property panel's buttons.
const Picture kCommandPictures[] = {
    {"new", {"NewSpeedButton", "NewMI"}},
    {"open", {"LoadSpeedButton", "LoadMI"}},
    {"save", {"SaveSpeedButton", "SaveMI"}},
    {"print", {"PrintSpeedButton", "PrintMI"}},
    {"preview", {"PreviewSpeedButton", "Preview1"}},
    {"cut", {"CutSpeedButton", "CutMI"}},
    {"copy", {"CopySpeedButton", "CopyMI"}},
    {"paste", {"PasteSpeedButton", "PasteMI"}},
    {"send-to-back", {"SendToBackButton", "SendtobackMI"}},
    {"bring-to-front", {"BringToFrontButton", "Bringtofront1"}},
    {"align-left", {"LeftButton", "AlignLeftMI"}},
    {"align-horizontal-centers", {"CenterHorizontalButton", "AlignCenterHorizontalMI"}},
    {"center-on-band-horizontally", {"ParentCenterHorizontalButton", "AlignCenterBandHorizontalMI"}},
    {"equal-space-horizontal", {"HorizontalEqualButton", "AlignEqualHorizontalMI"}},
    {"align-right", {"RightButton", "AlignRightMI"}},
    {"align-top", {"TopButton", "AlignTopMI"}},
    {"align-vertical-centers", {"CenterVerticalButton", "AlignCenterVerticalMI"}},
    {"center-on-band-vertically", {"ParentCenterVerticalButton", "AlignCenterBandVerticalMI"}},
    {"equal-space-vertical", {"VerticalEqualButton", "AlignEqualVerticalMI"}},
    {"align-bottom", {"BottomButton", "AlignBottomMI"}},
    {"quit", {"SpeedButton7", "ExitMI"}},
    {"select", {"NormalSpeedButton"}},
    {"band", {"BandSpeedButton"}},
    {"child-band", {"ChildSpeedbutton"}},
    {"subdetail-band", {"SubdetailSpeedButton"}},
    {"group-band", {"GroupSpeedButton"}},
    {"label", {"LabelSpeedButton"}},
    {"memo", {"MemoSpeedButton"}},
    {"image", {"ImageSpeedButton"}},
    {"shape", {"ShapeSpeedButton"}},
    {"system-field", {"SysdataSpeedButton"}},
    {"data-field", {"DBTextSpeedButton"}},
    {"data-image", {"DBImageSpeedButton"}},
    {"expression", {"ExpressionSpeedButton"}},
    {"rich-text", {"RichtextSpeedButton"}},
    {"data-rich-text", {"DBRichtextSpeedButton"}},
    {"chart", {"TeechartSpeedButton"}},
    {"barcode", {"BarcodeSpeedButton"}},
    {"data-barcode", {"DBBarcodeSpeedButton"}},
    {"bold", {"BoldSpeedButton"}},
    {"italic", {"ItalicSpeedButton"}},
    {"underline", {"UnderlineSpeedButton"}},
    {"font-color", {"FontColorSpeedbutton"}},
    {"text-align-left", {"TextLeftAlignButton"}},
    {"text-align-center", {"TextCenterAlignButton"}},
    {"text-align-right", {"TextRightAlignButton"}},
    {"frame", {"FrameSpeedButton"}},
};

// Design classes and the engine classes they build on show the same picture. A barcode
// with a data field is the same class as one without, so it shows the barcode's.
const Picture kKindPictures[] = {
    {"report", {"TDesignQuickReport", "TQuickRep"}},
    {"band", {"TVARazeraBand", "TQRBand"}},
    {"child-band", {"TVARazeraChildBand", "TQRChildBand"}},
    {"subdetail-band", {"TVARazeraSubdetail", "TQRSubDetail"}},
    {"group-band", {"TVARazeraGroup", "TQRGroup"}},
    {"label", {"TVARazeraLabel", "TQRLabel"}},
    {"memo", {"TVARazeraMemo", "TQRMemo"}},
    {"image", {"TVARazeraImage", "TQRImage"}},
    {"shape", {"TVARazeraShape", "TQRShape"}},
    {"system-field", {"TVARazeraSysdata", "TQRSysData"}},
    {"data-field", {"TVARazeraDBText", "TQRDBText"}},
    {"data-image", {"TVARazeraDBImage", "TQRDBImage"}},
    {"expression", {"TVARazeraExpr", "TQRExpr"}},
    {"rich-text", {"TVARazeraRichtext", "TQRRichText"}},
    {"data-rich-text", {"TVARazeraDBRichtext", "TQRDBRichText"}},
    {"chart", {"TVARazeraChart"}},
    {"barcode", {"TVARazeraBarcode"}},
};

const Picture kBandTypePictures[] = {
    {"band-title", {"rbTitle"}},
    {"band-page-header", {"rbPageHeader"}},
    {"band-column-header", {"rbColumnHeader"}},
    {"band-detail", {"rbDetail"}},
    {"group-band", {"rbGroupHeader"}},
    {"band-group-footer", {"rbGroupFooter"}},
    {"band-summary", {"rbSummary"}},
    {"band-page-footer", {"rbPageFooter"}},
    {"child-band", {"rbChild"}},
    {"subdetail-band", {"rbSubDetail"}},
};

// Names are matched without regard to case, as the language file matches them.
template<size_t N>
QHash<QString, QString> indexOf(const Picture (&rows)[N])
{
    QHash<QString, QString> index;
    for (const Picture &row : rows)
        for (const char *name : row.names)
            index.insert(QString::fromLatin1(name).toLower(), QString::fromLatin1(row.file));
    return index;
}

QIcon pictureIcon(const QString &file)
{
    static QHash<QString, QIcon> loaded;
    if (file.isEmpty())
        return QIcon();
    auto found = loaded.constFind(file);
    if (found != loaded.constEnd())
        return *found;
    return *loaded.insert(file, QIcon(QStringLiteral(":/quillon/icons/") + file + QStringLiteral(".svg")));
}

} // namespace

// Outside any namespace: the resource macro declares a function of the global one.
static void loadResources()
{
    // The icons live in a static library: their resources are registered by hand.
    static const bool registered = [] {
        Q_INIT_RESOURCE(icons);
        return true;
    }();
    Q_UNUSED(registered);
}

QIcon commandIcon(const QString &objectName)
{
    loadResources();
    static const QHash<QString, QString> index = indexOf(kCommandPictures);
    // A palette button's action and its Edit ▸ New entry carry the button's name with
    // "Action" or "MI" after it.
    QString name = objectName.toLower();
    for (const QLatin1String suffix : {QLatin1String(""), QLatin1String("action"), QLatin1String("mi")}) {
        if (!name.endsWith(suffix))
            continue;
        const QString file = index.value(name.left(name.size() - suffix.size()));
        if (!file.isEmpty())
            return pictureIcon(file);
    }
    return QIcon();
}

QIcon elementKindIcon(const QString &className)
{
    loadResources();
    static const QHash<QString, QString> index = indexOf(kKindPictures);
    return pictureIcon(index.value(className.toLower()));
}

QIcon bandTypeIcon(const QString &bandTypeName)
{
    loadResources();
    static const QHash<QString, QString> index = indexOf(kBandTypePictures);
    const QString file = index.value(bandTypeName.toLower());
    return pictureIcon(file.isEmpty() ? QStringLiteral("band") : file);
}

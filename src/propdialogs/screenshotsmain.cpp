// Renders the property dialogs, over a demo report with one element of every kind, to
// PNG files for the user guide: quillon-propdialogs-screenshots OUTPUT_FOLDER.
#include "framedialog.h"
#include "propertydialog.h"
#include "propertydialogs.h"

#include "designer/engine/qrepdesigner.h"
#include "elements/barcodeelement.h"
#include "elements/chartelement.h"
#include "elements/designbands.h"
#include "elements/designgraphicelements.h"
#include "elements/designquickreport.h"
#include "elements/designtextelements.h"
#include "elements/elementsdemo.h"
#include "reportfile/messagecatalogue.h"
#include "reportfile/programclasses.h"

#include "core/form.h"
#include "data/datasource.h"
#include "data/demodatabase.h"
#include "platform/scripteduserinteraction.h"
#include "widgets/screenshotfolder.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTextStream>

#include <cstdio>

namespace {

// The element is constructed with the form, and nothing here deletes it. T needs a constructor
// that takes a Form pointer.
template <typename T>
T *place(Form &form, TQRBasePanel *on, const QString &name, const QRect &rect)
{
    auto *c = new T(&form);
    c->setName(name);
    c->setParentPanel(on);
    c->setBounds(rect.x(), rect.y(), rect.width(), rect.height());
    return c;
}

// Searches in the form's own order and also accepts classes derived from T; the result is null
// when there is none.
template <typename T>
T *first(const Form &form)
{
    for (Component *c : form.components())
        if (auto *t = qobject_cast<T *>(c))
            return t;
    return nullptr;
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const ScreenshotFolder out = ScreenshotFolder::fromArguments(app.arguments());
    if (!out.isValid())
        return 2;
    registerProgramClasses();
    ScriptedUserInteraction quiet;   // nothing may ask: a question is a failure here
    quiet.setFailureHandler([](const QString &why) { std::fprintf(stderr, "%s\n", qPrintable(why)); });
    UserInteractionScope scope(quiet);

    QTemporaryDir work;
    const QString data = work.filePath(QStringLiteral("Data"));
    DemoDatabaseOptions small;
    small.bookings = 20;
    DemoDatabase::create(data, small);
    Form form;
    TDesignQuickReport *report = BuildElementsDemo(&form, data);
    report->setReportTitle(QStringLiteral("Bookings by room"));
    // Open, so that the field lists show the bookings' fields.
    if (report->dataSet())
        report->dataSet()->open();
    auto *source = new TDataSource(&form);
    source->setName(QStringLiteral("DataSource1"));
    source->setDataSet(report->dataSet());
    auto *designer = new TQRepDesigner(&form);
    designer->setName(QStringLiteral("QRepDesigner1"));
    MessageCatalogue::fillDefault(*designer->runtimeMessages());
    designer->setReport(report);

    TQRCustomBand *detail = report->bandOfType(QR::rbDetail);
    auto *group = place<TVARazeraGroup>(form, report, QStringLiteral("GroupHeader"), QRect(0, 400, 700, 30));
    group->setExpression(QStringLiteral("Room"));
    place<TVARazeraChildBand>(form, report, QStringLiteral("ChildBand1"), QRect(0, 440, 700, 30));
    place<TVARazeraSubdetail>(form, report, QStringLiteral("SubDetail1"), QRect(0, 480, 700, 30));
    auto *expr = place<TVARazeraExpr>(form, detail, QStringLiteral("Total"), QRect(400, 2, 80, 16));
    expr->setExpression(QStringLiteral("SUM(Price)"));
    place<TVARazeraSysdata>(form, detail, QStringLiteral("PageNo"), QRect(500, 2, 60, 16));
    place<TVARazeraShape>(form, detail, QStringLiteral("Box"), QRect(570, 2, 30, 16));
    place<TVARazeraImage>(form, detail, QStringLiteral("Logo"), QRect(610, 2, 30, 16));
    auto *picture = place<TVARazeraDBImage>(form, detail, QStringLiteral("Photo"), QRect(650, 2, 30, 16));
    picture->setDataSet(report->dataSet());
    auto *rich = place<TVARazeraRichtext>(form, detail, QStringLiteral("Notes"), QRect(10, 40, 300, 40));
    rich->document()->setHtml(QStringLiteral("<p><b>Room</b> %%Room%% is booked by <i>%%Person%%</i>.</p>"));
    auto *richField = place<TVARazeraDBRichtext>(form, detail, QStringLiteral("Remarks"), QRect(320, 40, 300, 40));
    richField->setDataSet(report->dataSet());
    auto *code = place<TVARazeraBarcode>(form, detail, QStringLiteral("RoomCode"), QRect(10, 90, 80, 80));
    code->setBarcodeType(Barcodes::bcQRCode);
    code->setDataSet(report->dataSet());
    code->setDataField(QStringLiteral("Room"));
    auto *chart = place<TVARazeraChart>(form, detail, QStringLiteral("HoursChart"), QRect(100, 90, 320, 180));
    chart->setCategory(QStringLiteral("Room"));
    chart->series()->setLines({QStringLiteral("Bookings=COUNT")});

    const struct { const char *className; const char *file; } shots[] = {
        {"TVARazeraLabel", "props-label"},         {"TVARazeraDBText", "props-datafield"},
        {"TVARazeraExpr", "props-expression"},     {"TVARazeraSysdata", "props-systemfield"},
        {"TVARazeraMemo", "props-memo"},           {"TVARazeraShape", "props-shape"},
        {"TVARazeraImage", "props-image"},         {"TVARazeraDBImage", "props-dbimage"},
        {"TVARazeraRichtext", "props-richtext"},   {"TVARazeraDBRichtext", "props-dbrichtext"},
        {"TVARazeraBand", "props-band"},           {"TVARazeraChildBand", "props-childband"},
        {"TVARazeraGroup", "props-groupband"},     {"TVARazeraSubdetail", "props-subdetailband"},
        {"TDesignQuickReport", "props-reportoptions"},
        {"TVARazeraBarcode", "props-barcode"},     {"TVARazeraChart", "props-chart"},
    };
    bool ok = true;
    for (const auto &shot : shots) {
        Component *subject = nullptr;
        for (Component *c : form.components())
            if (c->className() == QLatin1String(shot.className)) {
                subject = c;
                break;
            }
        std::unique_ptr<PropertyDialog> dialog = subject ? createPropertyDialog(nullptr, *designer, subject) : nullptr;
        if (!dialog) {
            std::fprintf(stderr, "no dialog for %s\n", shot.className);
            ok = false;
            continue;
        }
        ok = out.save(dialog.get(), QLatin1String(shot.file)) && ok;
    }
    designer->SelectComponent(true, first<TVARazeraLabel>(form));
    FrameDialog frame(nullptr, *designer);
    ok = out.save(&frame, QStringLiteral("props-frame")) && ok;
    return ok ? 0 : 1;
}

// Renders the designer's windows, over a demo database with a small report loaded, to
// PNG files for the user guide: quillon-designer-screenshots OUTPUT_FOLDER.
#include "designersetup.h"
#include "helpwindow.h"
#include "reportdesignerform.h"
#include "designerreport.h"
#include "screenshotswindowstates.h"
#include "windowpictures.h"

#include "designer/engine/qrepdesigner.h"
#include "designer/inspector/objectinspector.h"

#include "designer/surface/reportrun.h"

#include "core/form.h"
#include "data/datasource.h"
#include "data/demodatabase.h"
#include "elements/designquickreport.h"
#include "elements/elementsdemo.h"
#include "engine/page/pagemodel.h"
#include "engine/preview/previewwindow.h"
#include "export/window/exportdialog.h"
#include "platform/scripteduserinteraction.h"
#include "reportfile/componentnames.h"
#include "reportfile/loader.h"
#include "reportfile/messagecatalogue.h"
#include "reportfile/reportdefinition.h"

#include "widgets/screenshotfolder.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>

#include <cstdio>
#include <memory>

namespace {

// Builds the demo report in a form on the stack and writes it to `fileName`. The loader and data
// source are created with that form as owner, so the definition must be saved before the function
// returns.
bool saveDemoReport(const QString &fileName, const QString &dataFolder)
{
    Form form;
    auto *loader = new TQRDLoader(&form);
    loader->setName(QStringLiteral("QRDLoader"));
    MessageCatalogue::fillDefault(*loader->runtimeMessages());
    TDesignQuickReport *report = BuildElementsDemo(&form, dataFolder);
    loader->setReport(report);
    // Gives each unnamed component a name based on its class name without the first letter:
    // TVARazeraLabel yields the base VARazeraLabel. The data source is created after this loop and
    // therefore gets its name by hand.
    for (Component *c : form.components())
        if (c->name().isEmpty())
            c->setName(UniqueComponentName(&form, c->className().mid(1), false));
    auto *source = new TDataSource(&form);
    source->setName(QStringLiteral("DataSource1"));
    source->setDataSet(report->dataSet());
    return SaveReportDefinitionFile(fileName, loader);
}

} // namespace

// Exits with 2 when the arguments give no usable output folder, 1 when the demo report cannot be
// written or opened or a picture fails, and 0 otherwise.
int main(int argc, char *argv[])
{
    // Must come before QApplication is constructed, which is when Qt picks its platform plugin. A
    // value already in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const ScreenshotFolder out = ScreenshotFolder::fromArguments(app.arguments());
    if (!out.isValid())
        return 2;
    SetUpDesignerClasses();
    ScriptedUserInteraction quiet;   // nothing may ask: a question is a failure here
    quiet.setFailureHandler([](const QString &why) { std::fprintf(stderr, "%s\n", qPrintable(why)); });
    UserInteractionScope scope(quiet);

    QTemporaryDir work;
    const QString data = work.filePath(QStringLiteral("Data"));
    DemoDatabaseOptions small;
    small.bookings = 120;
    DemoDatabase::create(data, small);
    const QString reportFile = work.filePath(QStringLiteral("Bookings by room.QR2"));
    if (!saveDemoReport(reportFile, data))
        return 1;

    bool ok = true;
    // The temporary folder serves as program folder, so VARAZERA.INI is looked for there and the
    // user's own settings stay out of the pictures. `work` is declared earlier and so outlives the
    // window.
    TReportDesignerForm designer(work.path(), work.filePath(QStringLiteral("recovery")));
    // Has to precede openReportFile: the report's datasets point into this folder, and a question
    // about it would count as a failure.
    designer.document()->setTrustedDataLocations({data});
    designer.resize(1180, 860);
    if (!designer.openReportFile(reportFile))
        return 1;
    designer.show();
    QApplication::processEvents();
    Component *first = nullptr;
    for (Component *c : designer.document()->form()->components())
        if (c->inherits("TVARazeraLabel")) {
            first = c;
            break;
        }
    designer.document()->select(first);
    // The save stands left of `&& ok` so that it runs even after an earlier failure; one bad
    // picture changes the exit code but does not stop the others.
    ok = out.save(&designer, QStringLiteral("designer")) && ok;
    ok = SaveDesignerWindowStates(designer, work.path(), out) && ok;

    // The inspector on its own, tall enough for every group: a data field (numbers,
    // colours, choices, switches, its font and field), then three elements at once.
    ObjectInspector *inspector = designer.inspector();
    inspector->setFloating(true);
    inspector->resize(380, 1120);
    TQRModelObject *field = nullptr;
    for (Component *c : designer.document()->form()->components())
        if (!field && c->inherits("TVARazeraDBText"))
            field = qobject_cast<TQRModelObject *>(c);
    // Without a data field the first label is shown instead; if that is missing too, the null
    // clears the selection.
    designer.document()->select(field ? field : first);
    QApplication::processEvents();
    ok = out.save(inspector, QStringLiteral("inspector")) && ok;
    // Two more of its band beside it (a selection holds one band's elements).
    int added = 0;
    // `++added` is reached only for a sibling other than `field` while fewer than two were taken.
    // With children field, A, B, C it selects A (added 1) and B (added 2), then C fails `added <
    // 2`. Without a field the list is empty and the selection stays as it was.
    for (TQRModelObject *c : field ? field->parentPanel()->children() : QList<TQRModelObject *>())
        if (c != field && added < 2 && ++added)
            designer.designer()->SelectComponent(false, c);
    QApplication::processEvents();
    ok = out.save(inspector, QStringLiteral("inspector-three")) && ok;
    inspector->setFloating(false);
    ok = saveStructureAndPreviewPictures(designer, out) && ok;

    auto *help = HelpWindow::showSection(QStringLiteral("The designer window"));
    help->resize(760, 720);
    ok = out.save(help, QStringLiteral("help")) && ok;
    help->close();

    PreviewWindow preview;
    preview.resize(900, 900);
    auto pages = std::make_shared<PageModel>();
    // The export dialog needs the page count of the filled report, so a failed fill costs both the
    // preview and the export picture.
    if (ReportRun::fillCopy(designer.designer(), *pages)) {
        preview.setPages(pages);
        preview.show();
        preview.fitWidth();
        ok = out.save(&preview, QStringLiteral("preview")) && ok;
        ExportDialog saveAs(pages->pageCount(), 1, true, QStringLiteral("/home/office/Bookings.xlsx"));
        saveAs.setFormat(ExportFormat::Xlsx);
        saveAs.show();
        ok = out.save(&saveAs, QStringLiteral("export")) && ok;
    } else {
        ok = false;
    }
    // Clears the modified state first, so that closing finds no changes to ask about.
    designer.document()->setModified(false);
    designer.close();
    return ok ? 0 : 1;
}

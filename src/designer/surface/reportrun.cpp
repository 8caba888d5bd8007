/*
 * Runs the designer's report on a copy, which keeps the run apart from the design being edited.
 * copyOf() writes the definition to memory and reads it back into a form of its own. print() fills
 * pages from such a copy and prints them only when the fill got to its end; preview() ties the
 * copy to a window, whose destruction frees it. copyOf() hands its error text back, and its
 * callers here show it to the user and return false or null.
 */
#include "reportrun.h"

#include "widgets/language.h"
#include "export/window/windowlanguage.h"

#include "designer/engine/qrepdesigner.h"

#include "core/form.h"
#include "core/formorder.h"
#include "core/stringlist.h"
#include "elements/designquickreport.h"
#include "engine/fill/fillrun.h"
#include "engine/page/pagemodel.h"
#include "engine/preview/previewtexts.h"
#include "engine/preview/previewwindow.h"
#include "engine/preview/reportprinter.h"
#include "engine/runcancellation.h"
#include "platform/userinteraction.h"
#include "reportfile/reportdefinition.h"
#include "widgets/language.h"

#include <QBuffer>
#include <QFileInfo>
#include <QPointer>

#include <stdexcept>

namespace ReportRun {

namespace {
void showFailure(const QString &message)
{
    userInteraction().showError(message);
}

// Runs `step`; an error it raises is shown and gives false.
template <typename Step>
bool guarded(Step step)
{
    // Only errors derived from std::exception are caught; others pass through to the caller.
    try {
        return step();
    } catch (const std::exception &e) {
        showFailure(QString::fromLocal8Bit(e.what()));
    }
    return false;
}
} // namespace

Copy::~Copy()
{
    // This body runs before the members are destroyed, so the form and the report made in it still
    // exist while the print is ended. The null test covers a copy given up before its report was
    // made.
    if (report && report->prepared())
        report->finishPrint(false);
}

std::unique_ptr<Copy> copyOf(TQRepDesigner *designer, QString *error)
{
    const auto fail = [error](const QString &why) {
        if (error)
            *error = why;
        return std::unique_ptr<Copy>();
    };
    if (!designer || !designer->report())
        return fail(QStringLiteral("There is no report to run."));
    QBuffer bytes;
    bytes.open(QIODevice::ReadWrite);
    if (!WriteReportDefinition(bytes, designer, true, designer->report(), designer->owner()))
        return fail(QStringLiteral("The report could not be copied for the run."));
    // Writing leaves the position at the end, where a read would find nothing.
    bytes.seek(0);

    auto copy = std::make_unique<Copy>();
    copy->form = std::make_unique<Form>();
    // The loader first, so that the report and everything read finds it.
    copy->loader = new TQRDLoader(copy->form.get());
    // Set before the definition is read, so the copy is read under the designer's session,
    // database and script settings.
    copy->loader->setSessionName(designer->sessionName());
    copy->loader->setDefaultDatabaseName(designer->defaultDatabaseName());
    copy->loader->setUseDataModules(designer->useDataModules());
    copy->loader->setRuntimeMessages(designer->runtimeMessages());
    copy->loader->setScriptsEnabled(designer->scriptsEnabledProperty());
    copy->loader->setFileName(designer->fileName());
    copy->report = new TDesignQuickReport(copy->form.get());
    copy->report->setName(designer->report()->name());
    copy->loader->setReport(copy->report);
    // On failure the unique pointer frees the half-read copy together with its form.
    if (!ReadReportDefinition(bytes, copy->loader, true, designer->fileName(), copy->report, copy->form.get()))
        return fail(QStringLiteral("The report could not be copied for the run."));
    listFormFirst(copy->form.get());
    return copy;
}

bool fillCopy(TQRepDesigner *designer, PageModel &pages)
{
    QString error;
    std::unique_ptr<Copy> copy = copyOf(designer, &error);
    if (!copy) {
        showFailure(error);
        return false;
    }
    // A run can fail in two ways: by an exception, which guarded() shows, or by stopping early
    // with the reason in this string. After either, the pages may be incomplete and must not be
    // used.
    QString interruption;
    if (!guarded([&] { return copy->report->printToPages(pages, nullptr, QDateTime(), &interruption); }))
        return false;
    // Half a report on paper looks like the whole of it.
    if (!interruption.isEmpty()) {
        showFailure(QStringLiteral("The report stopped before its end, so nothing was printed: %1").arg(interruption));
        return false;
    }
    return true;
}

QString previewTitle(const TQRepDesigner *designer)
{
    // The report's title comes first, then the file's name without its folder, so
    // reports/sales.dat gives sales.dat. A title of blanks counts as empty.
    QString name = designer && designer->report() ? designer->report()->reportTitle().trimmed() : QString();
    if (name.isEmpty() && designer && !designer->fileName().isEmpty())
        name = QFileInfo(designer->fileName()).fileName();
    const QString product = UserInteraction::applicationTitle();
    const QString section = QStringLiteral("PreviewWindow");
    if (name.isEmpty())
        return Language::text(section, QStringLiteral("TitleUntitled"), QStringLiteral("%1 - Preview")).arg(product);
    // Both values go in with one call, so a %2 inside the product name is not taken for a
    // placeholder.
    return Language::text(section, QStringLiteral("Title"), QStringLiteral("%1 - Preview - %2")).arg(product, name);
}

PreviewWindow *preview(TQRepDesigner *designer, QWidget *parent, const std::function<void(QWidget *)> &beforeShow)
{
    PreviewTexts::setLookup(&Language::text);
    auto *window = new PreviewWindow(parent);
    window->setObjectName(QStringLiteral("PreviewWindow"));
    applyLanguage(window, QStringLiteral("PreviewWindow"));
    window->setWindowFlag(Qt::Window);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowTitle(previewTitle(designer));
    window->setWindowLanguage(WindowLanguage{[](QWidget *opened, const QString &section) { applyLanguage(opened, section); },
                                             &Language::text});
    // A fault chosen in the preview's list shows its element in the designer.
    QPointer<TQRepDesigner> design(designer);
    QObject::connect(window, &PreviewWindow::faultChosen, [design](const ReportFault &fault) {
        if (design)
            selectFaultPlace(design, fault);
    });
    // Runs ahead of show(), so the caller can still adjust the window unseen.
    if (beforeShow)
        beforeShow(window);
    window->show();
    // The copy reads the report's datasets: a query that runs long can be cancelled from
    // the window as a script can.
    QPointer<PreviewWindow> shown(window);
    QString error;
    std::unique_ptr<Copy> copy;
    // Copying and preparing both happen inside this call, and each shows its own error, so a false
    // result needs only the cleaning up below.
    const bool prepared = window->runBeforeFill([&] {
        copy = copyOf(designer, &error);
        if (!copy) {
            showFailure(error);
            return false;
        }
        return guarded([&] { return copy->report->preparePrint(); });
    });
    if (!prepared) {
        // If the window was closed and freed in the meantime, the guarded pointer is null and the
        // delete does nothing. The copy is freed on return, and its destructor ends a print
        // already prepared.
        delete shown.data();
        return nullptr;
    }
    // The window keeps the copy until it goes; the report's AfterPreview runs at its close.
    Copy *kept = copy.release();
    // From here the window's destruction frees the copy, whether the user closes it or the failure
    // path below deletes it. The window's own part is already gone when this signal comes, so the
    // handler uses only the copy. Errors are caught because an exception must not escape from a
    // destructor.
    QObject::connect(window, &QObject::destroyed, [kept] {
        try {
            kept->report->finishPrint(true);
        } catch (const std::exception &e) {
            showFailure(QString::fromLocal8Bit(e.what()));
        }
        delete kept;
    });
    // The window frees itself on closing, so the plain pointer cannot be relied on after the fill.
    QPointer<PreviewWindow> alive(window);
    try {
        window->fillAndShow(kept->report);
    } catch (const std::exception &e) {
        // The window cannot go on with a fill that broke off: it goes, and the user learns why.
        RunCancellation::setEventPump({});
        showFailure(QString::fromLocal8Bit(e.what()));
        // Deleting the window also sets off the handler above, which ends the print and frees the
        // copy.
        delete alive.data();
        return nullptr;
    }
    // Null when the window went during the fill, even though no error was raised; callers must
    // test for it.
    return alive.data();
}

bool selectFaultPlace(TQRepDesigner *designer, const ReportFault &fault)
{
    // The designer must not be null here; both fault handlers test their guarded pointer first.
    // The lookup is by name, so a fault without a name, or one whose element was since renamed or
    // deleted, gives false and leaves the selection alone.
    const QString name = fault.componentName();
    auto *component = name.isEmpty() ? nullptr : qobject_cast<TQRModelObject *>(designer->owner()->findComponent(name));
    if (!component)
        return false;
    designer->SelectComponent(true, component);
    return true;
}

bool print(TQRepDesigner *designer, QPrinter &printer)
{
    // The pages are filled completely before the printer is used, so a failed fill sends nothing
    // to it.
    PageModel pages;
    if (!fillCopy(designer, pages))
        return false;
    QString error;
    if (!ReportPrinter::print(printer, pages, &error)) {
        showFailure(error);
        return false;
    }
    return true;
}

} // namespace ReportRun

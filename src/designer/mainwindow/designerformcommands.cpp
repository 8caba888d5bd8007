// The designer window's commands on the report as a whole: zoom, bands, inserts,
// delete, undo, preview, print, help and about.
#include "reportdesignerform.h"

#include "helpwindow.h"
#include "reportdocument.h"
#include "reportpageview.h"
#include "reportruns.h"
#include "zoomsteps.h"

#include "core/classregistry.h"
#include "core/form.h"
#include "core/propertyaccess.h"
#include "elements/designquickreport.h"
#include "engine/bands.h"
#include "engine/preview/reportprinter.h"
#include "engine/printersettings.h"
#include "platform/userinteraction.h"
#include "reportfile/componentnames.h"
#include "reportfile/loader.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QtGlobal>

namespace {

// What the palette's tools insert: class, name stem and size in design pixels.
struct InsertTool {
    int tool;
    const char *className;
    const char *stem;
    double width;
    double height;
};
const InsertTool kInsertTools[] = {
    {2, "TVARazeraBand", "Band", 0, 40},
    {3, "TVARazeraLabel", "Label", 64, 17},
    {4, "TVARazeraDBText", "DBText", 64, 17},
    {5, "TVARazeraExpr", "Expr", 64, 17},
    {6, "TVARazeraSysdata", "Sysdata", 64, 17},
    {7, "TVARazeraShape", "Shape", 65, 65},
    {8, "TVARazeraImage", "Image", 105, 105},
    {9, "TVARazeraDBImage", "DBImage", 105, 105},
    {10, "TVARazeraMemo", "Memo", 185, 40},
    {11, "TVARazeraRichtext", "Richtext", 185, 40},
    {12, "TVARazeraDBRichtext", "DBRichtext", 185, 40},
};

} // namespace

void TReportDesignerForm::zoomTo(int zoom)
{
    m_document->report()->setZoom(zoom);
    m_pageView->refresh();
    showElementInfo();
    showStatus(QStringLiteral("Zoom %1%").arg(m_document->report()->zoom()));
}

void TReportDesignerForm::zoomToDefault()
{
    zoomTo(ZoomSteps::kDefault);
}

void TReportDesignerForm::zoomIn()
{
    zoomTo(ZoomSteps::increased(m_document->report()->zoom()));
}

void TReportDesignerForm::zoomOut()
{
    zoomTo(ZoomSteps::decreased(m_document->report()->zoom()));
}

void TReportDesignerForm::rotateBands()
{
    m_bandRotation = (m_bandRotation + 1) % 4;
    m_pageView->setBandRotation(m_bandRotation);
}

void TReportDesignerForm::setBandsHidden(bool hidden)
{
    m_pageView->setBandsHidden(hidden);
}

void TReportDesignerForm::resetBands()
{
    m_bandRotation = 0;
    m_pageView->setBandRotation(0);
    m_actions["Hidebands1"]->setChecked(false);
}

void TReportDesignerForm::paletteClicked(QAction *button)
{
    const bool keep = std::exchange(m_paletteShift, false)
        || QApplication::keyboardModifiers().testFlag(Qt::ShiftModifier);
    m_document->setInsertTool(button->data().toInt(), keep);
    button->setChecked(true);
}

void TReportDesignerForm::insertElement(TQRCustomBand *band, const QPointF &position)
{
    const int tool = m_document->insertTool();
    const auto *chosen = std::find_if(std::begin(kInsertTools), std::end(kInsertTools),
                                    [&](const InsertTool &t) { return t.tool == tool; });
    if (chosen == std::end(kInsertTools)) {
        showStatus(QStringLiteral("Inserting this kind of band is not available yet."));
        return;
    }
    TDesignQuickReport *report = m_document->report();
    Form *form = m_document->form();
    m_document->setModified(true);
    Component *made = ClassRegistry::instance().create(QString::fromLatin1(chosen->className), form);
    auto *object = qobject_cast<TQRModelObject *>(made);
    if (!object) {
        delete made;
        return;
    }
    object->setName(UniqueComponentName(form, QString::fromLatin1(chosen->stem), false));
    if (tool == 2) {
        SetOrdProperty(object, QStringLiteral("BandType"), QR::rbDetail);
        object->setParentPanel(report);
        object->setDesignHeight(chosen->height);
    } else {
        object->setParentPanel(band);
        object->setDesignRect(QRectF(position, QSizeF(chosen->width, chosen->height)));
        if (HasProperty(object, QStringLiteral("Caption")) && tool == 3)
            SetStrProperty(object, QStringLiteral("Caption"), object->name());
    }
    if (!m_document->keepTool()) {
        m_document->setInsertTool(0, false);
        m_actions["NormalSpeedButtonAction"]->setChecked(true);
    }
    m_pageView->refresh();
    m_document->select(object);
}

void TReportDesignerForm::deleteSelection()
{
    QList<Component *> doomed;
    for (const auto &c : m_document->selection())
        if (c && c != m_document->report() && !GetBoolProperty(c, QStringLiteral("BlockDelete")))
            doomed << c;
    if (doomed.isEmpty())
        return;
    m_document->setModified(true);
    m_document->clearSelection();
    for (Component *c : doomed)
        delete c;
    m_pageView->refresh();
}

void TReportDesignerForm::arrangeSelection(bool toFront)
{
    auto *object = qobject_cast<TQRModelObject *>(m_document->selected());
    if (!object || !object->parentPanel() || GetBoolProperty(object, QStringLiteral("BlockMove")))
        return;
    m_document->setModified(true);
    if (toFront)
        object->parentPanel()->bringToFront(object);
    else
        object->parentPanel()->sendToBack(object);
    m_pageView->refresh();
}

void TReportDesignerForm::undo()
{
    if (!m_undoEnabled || !m_document->undo()) {
        showStatus(QStringLiteral("Nothing to undo."));
        return;
    }
    m_pageView->refresh();
}

void TReportDesignerForm::engineCommandMissing(const QString &caption)
{
    QString name = caption;
    name.remove(u'&');
    showStatus(QStringLiteral("\"%1\" is not available yet.").arg(name));
}

void TReportDesignerForm::preview()
{
    ReportRuns::preview(*m_document);
}

void TReportDesignerForm::print()
{
    ReportRuns::print(*m_document, this);
}

void TReportDesignerForm::printerSetup()
{
    if (!ReportRuns::printerAvailable()) {
        userInteraction().message(UserInteraction::Kind::Information, ReportRuns::noPrinterText());
        return;
    }
    QPrinter printer;
    ReportPrinter::applySettings(printer, *m_document->report()->printerSettings());
    QPrintDialog dialog(&printer, this);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, false);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const int index = int(QPrinterInfo::availablePrinterNames().indexOf(printer.printerName()));
    m_document->setModified(true);
    m_document->report()->printerSettings()->setPrinterIndex(index);
}

void TReportDesignerForm::showHelp(const QString &section)
{
    HelpWindow::showSection(section, this);
}

void TReportDesignerForm::showAbout()
{
    const QString text = QStringLiteral("Quillon report designer: design, preview and print banded reports over the "
                                        "Tavora scheduling database.\n\nVersion %1 / Qt %2")
                             .arg(m_document->loader()->version(), QString::fromLatin1(qVersion()));
    userInteraction().message(UserInteraction::Kind::Information, text, UserInteraction::Buttons::Ok,
                              QStringLiteral("About"));
}

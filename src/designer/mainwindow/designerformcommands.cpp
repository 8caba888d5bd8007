// The designer window's commands on the report as a whole: zoom, bands, inserts,
// delete, undo, preview, print, help and about.
#include "reportdesignerform.h"

#include "designerprinting.h"
#include "designerreport.h"
#include "helpwindow.h"
#include "zoomsteps.h"

#include "designer/engine/qrepdesigner.h"
#include "designer/surface/designersettings.h"
#include "designer/surface/designsurface.h"
#include "elements/designquickreport.h"
#include "engine/printersettings.h"
#include "platform/userinteraction.h"
#include "reportfile/loader.h"
#include "widgets/language.h"

#include <QAction>
#include <QApplication>
#include <QPrinter>
#include <QPrinterInfo>
#include <QtGlobal>

// All zoom commands end here. The surface is resized after the zoom is set, and the status shows
// the value read back from the report, not the one asked for.
void TReportDesignerForm::zoomTo(int zoom)
{
    m_surface->setZoom(zoom);
    m_surface->adjustSize();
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
    // Cycles through 0, 1, 2 and 3; after 3 the remainder of 4 by 4 gives 0 again.
    m_bandRotation = (m_bandRotation + 1) % 4;
    m_surface->setBandNameRotation(m_bandRotation);
}

void TReportDesignerForm::setBandsHidden(bool hidden)
{
    // Hiding shows the page as it prints: no band captions.
    TQRepDesigner *engine = designer();
    if (hidden) {
        // Remembers the user's setting, so that showing the bands again does not turn on names
        // that were already off.
        m_bandNamesBeforeHiding = engine->showBandNames();
        engine->SetShowBandNames(false);
    } else {
        engine->SetShowBandNames(m_bandNamesBeforeHiding);
    }
    m_surface->optionsChanged();
}

void TReportDesignerForm::resetBands()
{
    m_bandRotation = 0;
    m_surface->setBandNameRotation(0);
    // If the entry was checked, this emits toggled and setBandsHidden(false) restores the names;
    // if it was not, nothing further happens.
    m_actions["Hidebands1"]->setChecked(false);
}

void TReportDesignerForm::paletteClicked(QAction *button)
{
    // The stored flag counts for one choice only. The exchange stands first so that it is cleared
    // even when Shift is down now.
    const bool keep = std::exchange(m_paletteShift, false)
        || QApplication::keyboardModifiers().testFlag(Qt::ShiftModifier);
    TQRepDesigner *engine = designer();
    engine->SetDesignState(button->data().toInt());
    engine->setKeepTool(keep);
    // A click has already checked the button; setting it again keeps it down whatever the state
    // change did to the group.
    button->setChecked(true);
    // Keys pressed next go to the surface and not to the button.
    m_surface->setFocus();
}

void TReportDesignerForm::undo()
{
    if (!designer()->canUndo()) {
        showStatus(QStringLiteral("Nothing to undo."));
        return;
    }
    designer()->Undo();
}

void TReportDesignerForm::redo()
{
    if (!designer()->canRedo()) {
        showStatus(QStringLiteral("Nothing to redo."));
        return;
    }
    designer()->Redo();
}

void TReportDesignerForm::editOptions()
{
    // The page is resized only when the options dialog reports a change to apply.
    if (EditDesignerOptions(m_surface))
        m_surface->adjustSize();
}

QString TReportDesignerForm::languageFile() const
{
    return m_languageFile;
}

void TReportDesignerForm::chooseLanguage(const QString &fileName)
{
    m_languageFile = fileName;
    m_languageChosen = true;
    Language::setFileName(fileName);
    // Kept at once: a program ended from outside never reaches its closing.
    saveSettings();
    showStatus(QStringLiteral("The language applies to the windows opened from now on."));
}

void TReportDesignerForm::preview()
{
    DesignerPrinting::preview(designer(), this, false, m_programFolder);
}

void TReportDesignerForm::print()
{
    DesignerPrinting::print(designer(), this);
}

void TReportDesignerForm::printerSetup()
{
    QPrinter printer;
    if (!DesignerPrinting::choosePrinter(printer, *m_document->report()->printerSettings(), this, true))
        return;
    const int index = int(QPrinterInfo::availablePrinterNames().indexOf(printer.printerName()));
    m_document->setModified(true);
    m_document->report()->printerSettings()->setPrinterIndex(index);
    m_document->report()->printerSettings()->setPrinterName(index >= 0 ? printer.printerName() : QString());
}

void TReportDesignerForm::showHelp(const QString &section)
{
    HelpWindow::showSection(section, this, m_helpFile);
}

void TReportDesignerForm::showAbout()
{
    const QString text = QStringLiteral("Quillon report designer: design, preview and print banded reports over the "
                                        "Tavora scheduling database.\n\nVersion %1 / Qt %2")
                             .arg(m_document->loader()->version(), QString::fromLatin1(qVersion()));
    userInteraction().message(UserInteraction::Kind::Information, text, UserInteraction::Buttons::Ok,
                              QStringLiteral("About"));
}

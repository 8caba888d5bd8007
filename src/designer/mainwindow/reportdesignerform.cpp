/*
 * Runs the designer's main window around one report document: its title, file commands, history,
 * ini settings and recovery copies. The constructor builds the parts first and then lays the ini
 * file's values over them; closing writes the current values back. Opening and saving go through
 * openReportFile and writeTo, which keep the history, the folders and the recovery copies in step
 * with the document. A recovery copy is stored under an id that depends on the document's file
 * name, so code that may change that name takes the old id beforehand.
 */
#include "reportdesignerform.h"

#include "data/statementwatch.h"
#include "datafieldwindow.h"
#include "designer/inspector/objectinspector.h"
#include "designpageframe.h"

#include "widgets/eventscrollbox.h"

#include "designerreport.h"
#include "loadersettings.h"

#include "designer/engine/qrepdesigner.h"
#include "designer/surface/designsurface.h"
#include "elements/designquickreport.h"
#include "engine/reportpage.h"
#include "platform/userinteraction.h"
#include "reportfile/loader.h"
#include "reportfile/messagecatalogue.h"
#include "widgets/language.h"
#include "widgets/settings/designerinifile.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QScrollArea>
#include <QTimer>
#include <QToolBar>
#include <QUuid>

namespace {

// "Reports|*.QR2|All|*.*" as the file choosers take it: "Reports (*.QR2);;All (*.*)".
QString chooserFilter(const QString &filter)
{
    const QStringList parts = filter.split(u'|');
    QStringList out;
    // Takes caption and pattern in pairs; a last part without a partner is dropped, so "A|*.a|B"
    // gives just "A (*.a)". An empty filter gives an empty string.
    for (int i = 0; i + 1 < parts.size(); i += 2)
        out << parts[i] + QStringLiteral(" (") + parts[i + 1] + u')';
    return out.join(QStringLiteral(";;"));
}

} // namespace

// The order matters: the menus, bars and docks must exist before applyIniSettings restores their
// places and checks their actions, and the language file must be set before applyLanguage. The
// untitled key is a fresh UUID, so that two windows with unsaved new reports do not share one
// recovery copy.
TReportDesignerForm::TReportDesignerForm(const QString &programFolder, const QString &recoveryFolder, QWidget *parent)
    : QMainWindow(parent), m_document(new DesignerReport(this)), m_programFolder(programFolder),
      m_recovery(recoveryFolder.isEmpty() ? RecoveryCopies::defaultFolder() : recoveryFolder),
      m_untitledKey(QUuid::createUuid().toString(QUuid::WithoutBraces)), m_recoveryTimer(new QTimer(this))
{
    setObjectName(QStringLiteral("ReportDesignerForm"));
    setWindowTitle(QStringLiteral("Report Designer - Untitled[*]"));
    resize(1000, 720);
    m_openFolder = programFolder;
    m_saveFolder = programFolder;

    m_surface = new DesignSurface(m_document->designer(), m_document->report());
    m_surface->setObjectName(QStringLiteral("DesignSurface"));
    auto *pageFrame = new DesignPageFrame(m_surface, this);
    m_scroll = pageFrame->scrollBox();
    setCentralWidget(pageFrame);

    buildMenus();
    buildToolbar();
    buildPropertyPanel();
    buildPalette();
    buildStatusLine();
    wirePropertyPanel();
    bindEngine();
    // The ini file names the language: it is read before the window translates itself.
    DesignerSettings settings;
    DesignerIniFile(m_programFolder).read(settings);
    Language::setFileName(settings.effectiveLanguageFile());
    buildDatafieldWindow();
    buildInspector();
    buildStructureWindow();
    applyLanguage(this, QStringLiteral("RepFormDB"), {m_document->designer()});
    // The palette's captions may have changed their widths.
    showPaletteCaptions(m_elementPanel->orientation());
    // The caption as translated names the program; the rest of the title follows the file.
    m_titleStem = windowTitle().section(QStringLiteral(" - "), 0, 0);
    updateTitle();

    connect(m_document, &DesignerReport::fileNameChanged, this, &TReportDesignerForm::updateTitle);
    connect(m_surface, &DesignSurface::zoomChanged, this, [this](int zoom) {
        m_surface->adjustSize();
        showElementInfo();
        showStatus(QStringLiteral("Zoom %1%").arg(zoom));
    });
    m_recoveryTimer->setObjectName(QStringLiteral("RecoveryTimer"));
    // Fires once per start; scheduleRecovery starts it again for later changes.
    m_recoveryTimer->setSingleShot(true);
    m_recoveryClock.start();
    connect(m_recoveryTimer, &QTimer::timeout, this, &TReportDesignerForm::writeRecoveryCopy);

    // Starting values only: applyIniSettings replaces both from the ini file, and a host's
    // ApplySettings may replace them once more.
    setUndoEnabled(true);
    m_document->setBackupRule(ReportBackupRule{true, QStringLiteral(".BAK")});
    applyIniSettings(settings);
    selectionChanged();
    m_surface->adjustSize();
}

TReportDesignerForm::~TReportDesignerForm()
{
    // The engine's handlers point into this window; the report may outlive it briefly.
    TQRepDesigner *engine = m_document->designer();
    // An engine event that is newly bound to this window needs its line here too, or the engine
    // could call into a destroyed window.
    engine->OnCommandStatesChanged.setHandler(nullptr);
    engine->OnSelectionChanged.setHandler(nullptr);
    engine->OnDesignStateChanged.setHandler(nullptr);
    engine->OnRefused.setHandler(nullptr);
    engine->OnShowInfo.setHandler(nullptr);
    engine->OnReportRebuilt.setHandler(nullptr);
    engine->OnEditProperties.setHandler(nullptr);
    engine->OnEditScript.setHandler(nullptr);
    engine->OnDatafieldListChanged.setHandler(nullptr);
}

TQRepDesigner *TReportDesignerForm::designer() const
{
    return m_document->designer();
}

QString TReportDesignerForm::iniFileName() const
{
    return DesignerIniFile(m_programFolder).programFileName();
}

QString TReportDesignerForm::currentFileName() const
{
    return m_document->fileName();
}

void TReportDesignerForm::setFileExtension(const QString &extension)
{
    m_extension = extension;
    // The dot is kept as part of the extension because saveReportAs appends it directly to a name
    // and applyIniSettings puts it straight after the "*" of the filter.
    if (!m_extension.startsWith(u'.'))
        m_extension.prepend(u'.');
}

void TReportDesignerForm::setUndoEnabled(bool on)
{
    designer()->setUndoEnabled(on);
    // The actions are dereferenced without a check, so this may be called only after the menus are
    // built. The separate N3 entry follows the two commands, so that it does not stay behind
    // alone.
    m_actions["UndoMI"]->setVisible(on);
    m_actions["RedoMI"]->setVisible(on);
    m_actions["N3"]->setVisible(on);
}

bool TReportDesignerForm::undoEnabled() const
{
    return designer()->undoEnabled();
}

bool TReportDesignerForm::datasetsAllowed() const
{
    // Looks the action up with value(), which inserts nothing: a missing action counts as datasets
    // not being allowed.
    return m_actions.value("Databases1") && m_actions.value("Databases1")->isVisible();
}

void TReportDesignerForm::setDatasetsAllowed(bool on)
{
    m_actions["Databases1"]->setVisible(on);
    m_actions["MenuItem12"]->setVisible(on);
}

void TReportDesignerForm::setShowDatafieldListbox(bool on)
{
    // The menu's check mark and the engine's flag are set together; saveSettings later reads the
    // check mark, so changing the engine alone would not be remembered.
    m_actions["DatafieldsListbox"]->setChecked(on);
    designer()->SetShowDatafieldListbox(on);
}

void TReportDesignerForm::updateTitle()
{
    const QString name = m_document->fileName();
    // Both parts go into one arg() call, so a "%1" inside a file name is not expanded. The "[*]"
    // is Qt's place for the modified mark, which setWindowModified below shows or hides.
    setWindowTitle(QStringLiteral("%1 - %2[*]")
                       .arg(m_titleStem.isEmpty() ? QStringLiteral("Report Designer") : m_titleStem,
                            name.isEmpty() ? catalogueText(QStringLiteral("Untitled")) : QDir::toNativeSeparators(name)));
    setWindowModified(m_document->isModified());
}

QString TReportDesignerForm::statusMessage() const
{
    return m_panel1->text();
}

void TReportDesignerForm::showStatus(const QString &text)
{
    m_panel1->setText(text);
}

QString TReportDesignerForm::catalogueText(const QString &key) const
{
    return RuntimeText(*m_document->loader()->runtimeMessages(), key, key);
}

// --- files -------------------------------------------------------------------------

bool TReportDesignerForm::confirmDiscard()
{
    // An unmodified report is given up without a question. The callers ask this before they touch
    // the document, so a refusal leaves everything as it was.
    if (!m_document->isModified())
        return true;
    return ConfirmRuntimeMessage(*m_document->loader()->runtimeMessages(), QStringLiteral("Report not saved"));
}

bool TReportDesignerForm::newReport()
{
    if (!confirmDiscard())
        return false;
    // The user has agreed to lose the old work, so its copy goes before the document is cleared;
    // otherwise it would be offered again at a later start.
    removeRecoveryCopy();
    bool showExpert = true;
    TDataSet *hostDataset = nullptr;
    // Both values are passed by address so that they can be changed during the clear: showExpert
    // set to false suppresses the wizard, and a dataset put into hostDataset is handed to it.
    m_document->clear(&showExpert, &hostDataset);
    // A new report starts from the ini file's page, ruler and printer, as at start.
    DesignerSettings settings;
    DesignerIniFile(m_programFolder).read(settings);
    applyReportSettings(settings);
    const DesignerDialogs *dialogs = designerDialogs();
    // The wizard is offered where the program has one and the host did not decline it;
    // a cancelled wizard leaves the blank report.
    if (!dialogs || !dialogs->offers(DesignerDialogs::Dialog::ReportWizard))
        showStatus(QStringLiteral("The report wizard is not available yet: a blank report is ready."));
    else if (showExpert)
        runDialog(DesignerDialogs::Dialog::ReportWizard, hostDataset);   // the host's dataset, if any
    m_surface->adjustSize();
    return true;
}

bool TReportDesignerForm::openReport()
{
    if (!confirmDiscard())
        return false;
    // A cancelled chooser and an empty name both end here, with the current report untouched.
    const auto chosen = userInteraction().chooseOpenFile(QStringLiteral("Open report"), m_openFolder,
                                                         chooserFilter(m_filter));
    if (!chosen || chosen->isEmpty())
        return false;
    return openReportFile(*chosen);
}

// Does not ask about unsaved work: openReport and openHistoryEntry do so first, and a caller from
// outside has to see to it itself.
bool TReportDesignerForm::openReportFile(const QString &fileName)
{
    // Taken before the load, because the id follows the file name that the load changes.
    const QString previous = recoveryId();
    // Opening reads the report's datasets, with no window yet to stop them: a query that
    // would never end is stopped after a while, and its dataset reported as not opened.
    constexpr int kQuerySecondsWhileOpening = 30;
    // Held in a named local so that it lasts through the whole load; an unnamed temporary would be
    // gone at the end of this statement.
    const StatementWatch::Limit queryLimit(kQuerySecondsWhileOpening);
    // A file that does not load leaves the report, its name and the history as they were,
    // so that the next Save cannot overwrite the file that failed with something else.
    if (!m_document->load(fileName))
        return false;
    // The former report has been given up, so its copy is removed. Opening the same file again
    // gives the same id, and then nothing is removed here.
    if (previous != recoveryId())
        m_recovery.remove(previous);
    m_history.moveToTop(fileName);
    m_openFolder = QFileInfo(fileName).absolutePath();
    m_surface->adjustSize();
    showStatus(QString());
    return true;
}

bool TReportDesignerForm::openHistoryEntry(int index)
{
    // Menu entries count from 1 and the history from 0, so entry 1 is name 0. The empty name is
    // tested first, so that the user is not asked to discard work when there is nothing to open.
    const QString name = m_history.name(index - 1);
    if (name.isEmpty() || !confirmDiscard())
        return false;
    return openReportFile(name);
}

bool TReportDesignerForm::confirmOverwriteChanged()
{
    // The question comes up only if the file differs on disk from what the document last knew; any
    // answer but Yes stops the save.
    if (!m_document->fileChangedOnDisk())
        return true;
    const QString text = QStringLiteral("The report file %1 was changed on disk since you opened it (someone else may "
                                        "have saved it). Overwrite it with your report?")
                             .arg(QDir::toNativeSeparators(m_document->fileName()));
    return userInteraction().message(UserInteraction::Kind::Confirmation, text, UserInteraction::Buttons::YesNo)
        == UserInteraction::Answer::Yes;
}

bool TReportDesignerForm::writeTo(const QString &fileName)
{
    // Saving under a new name changes the id. For an untitled report saved as A.QR2, this still
    // names the copy made while it had no name.
    const QString previous = recoveryId();
    if (!m_document->save(fileName))
        return false;
    // Reached only after a save that worked, so a failed one keeps its recovery copy. The first
    // call removes the copy under the old id; the second also forgets the last written bytes and
    // stops the timer.
    m_recovery.remove(previous);
    removeRecoveryCopy();
    m_history.moveToTop(fileName);
    m_saveFolder = QFileInfo(fileName).absolutePath();
    showStatus(QStringLiteral("Saved %1").arg(QDir::toNativeSeparators(fileName)));
    return true;
}

bool TReportDesignerForm::saveReport()
{
    // A report without a name has no file to write to, so Save turns into Save As. The result is
    // passed on, as closeEvent keeps the window open when it is false.
    if (m_document->fileName().isEmpty())
        return saveReportAs();
    if (!confirmOverwriteChanged())
        return false;
    return writeTo(m_document->fileName());
}

bool TReportDesignerForm::saveReportAs()
{
    // An untitled report suggests only the folder last saved to; a named one suggests its own
    // path.
    const QString suggested = m_document->fileName().isEmpty()
        ? QDir(m_saveFolder).filePath(QString())
        : m_document->fileName();
    auto chosen = userInteraction().chooseSaveFile(QStringLiteral("Save report as"), suggested, chooserFilter(m_filter));
    if (!chosen || chosen->isEmpty())
        return false;
    QString fileName = *chosen;
    // Only a name without any suffix gets the extension: "Sales" becomes "Sales.QR2", while
    // "Sales.v2" counts "v2" as its suffix and stays as it is.
    if (QFileInfo(fileName).suffix().isEmpty())
        fileName += m_extension;
    return writeTo(fileName);
}

void TReportDesignerForm::updateHistoryEntries()
{
    m_actions["FileHistory0"]->setVisible(!m_history.isEmpty());
    // The menu has a fixed set of kStored entries that are shown or hidden, not created. With
    // three names, entries 1 to 3 are filled and the rest are hidden.
    for (int n = 1; n <= FileHistory::kStored; ++n) {
        QAction *entry = m_actions[QStringLiteral("FileHistory%1").arg(n)];
        const bool shown = n <= m_history.size();
        entry->setVisible(shown);
        if (!shown)
            continue;
        // The path stays in the history; the caption only shows it, its "&" doubled so
        // that it is not taken for an accelerator.
        QString shownName = QDir::toNativeSeparators(m_history.name(n - 1));
        shownName.replace(u'&', QStringLiteral("&&"));
        // The digit after the "&" is the accelerator: the first entry for C:\R&D\A.QR2 reads "&1
        // C:\R&&D\A.QR2", while its data keeps the path unchanged.
        entry->setText(QStringLiteral("&%1 %2").arg(n).arg(shownName));
        entry->setData(m_history.name(n - 1));
    }
}

// --- settings ----------------------------------------------------------------------

void TReportDesignerForm::applyReportSettings(const DesignerSettings &settings)
{
    // These values live in the report and its loader, not in the window, so newReport applies them
    // again after clearing the document.
    m_document->report()->setUnits(settings.display.units);
    m_document->report()->page()->setRuler(settings.display.pageRuler);
    applyLoaderSettings(settings, *m_document->loader(), *m_document->report());
}

void TReportDesignerForm::applyIniSettings(const DesignerSettings &settings)
{
    TQRepDesigner *engine = designer();
    engine->setAllowBlockEdit(settings.user.allowBlockEdit);
    engine->setAllowNewCalcFields(settings.user.allowNewCalcFields);
    engine->setAllowSQLEdit(settings.user.allowSQLEdit);
    engine->setQueriesOnlyInDBSetup(settings.user.queriesOnlyInDBSetup);
    engine->setQueriesOnlyInExpert(settings.user.queriesOnlyInExpert);
    engine->setGridSizeX(settings.editor.gridSizeX);
    engine->setGridSizeY(settings.editor.gridSizeY);
    engine->setKeyboardMoveX(settings.editor.keyboardMoveX);
    engine->setKeyboardMoveY(settings.editor.keyboardMoveY);
    engine->setUndoLevels(settings.editor.undoLevels);
    engine->setComponentFrameColor(settings.display.componentFrameColor);
    engine->setComponentFrameStyle(settings.display.componentFrameStyle);
    engine->setShowComponentFrames(settings.display.showComponentFrames);
    engine->SetShowBandNames(settings.display.showBandNames);
    engine->bandNameFont()->setColor(settings.display.bandNameFontColor);
    applyReportSettings(settings);
    setUndoEnabled(settings.general.undoEnabled);
    m_document->setBackupRule(ReportBackupRule{settings.general.saveBackupFiles, settings.general.backupFileExtension});
    engine->setSaveImagesInReportfile(settings.general.saveImagesInReportFile);
    // The extension comes first because the filter is built from it: "QR2" is stored as ".QR2" and
    // gives "Reports|*.QR2".
    setFileExtension(settings.general.reportFileExtension);
    m_filter = QStringLiteral("Reports|*") + m_extension;
    m_history.setNames(settings.history);
    m_languageFile = settings.effectiveLanguageFile();
    m_helpFile = settings.general.helpFile;
    if (!settings.window.geometry.isEmpty())
        restoreGeometry(settings.window.geometry);
    // The bars and docks are placed by their object names, over the default layout built
    // above; a layout that cannot be read leaves that default as it is. A dock made after
    // this point takes its stored place with restoreDockWidget().
    if (!settings.window.toolBarState.isEmpty())
        restoreState(settings.window.toolBarState);
    m_datafieldWindow->restorePlace(settings.window.dataFieldWindowGeometry);
    // The window is not on screen yet while the constructor runs, so isVisible() would be false
    // for every bar. isHidden() tells whether the bar itself was hidden by the restored layout.
    m_actions["Toolbar1"]->setChecked(!m_toolbarPanel->isHidden());
    m_actions["Fonttoolbar1"]->setChecked(!m_propertyPanel->isHidden());
    m_actions["Elementtoolbar1"]->setChecked(!m_elementPanel->isHidden());
    m_actions["Statusline1"]->setChecked(settings.window.statusLine);
    setShowDatafieldListbox(settings.window.dataFields);
    m_inspector->setVisible(settings.window.inspector);
    setStructureWindowShown(settings.window.structure);
    // Asked after restoreState, so the marks show where the bars really ended up and not where the
    // default layout had put them.
    m_actions["PropMenuTop"]->setChecked(toolBarArea(m_propertyPanel) == Qt::TopToolBarArea);
    m_actions["PropMenuBottom"]->setChecked(toolBarArea(m_propertyPanel) == Qt::BottomToolBarArea);
    m_actions["TopElementPanelMI"]->setChecked(toolBarArea(m_elementPanel) == Qt::TopToolBarArea);
    m_actions["LeftElementPanelMI"]->setChecked(toolBarArea(m_elementPanel) == Qt::LeftToolBarArea);
    m_surface->optionsChanged();
    m_surface->adjustSize();
}

void TReportDesignerForm::saveSettings()
{
    // The settings the window does not change are read again so that they are written
    // back as they are.
    const DesignerIniFile ini(m_programFolder);
    DesignerSettings settings;
    // The user and general groups are not filled from the engine below, so permissions a host has
    // overridden for this run do not get into the ini file.
    ini.read(settings);
    const TQRepDesigner *engine = designer();
    settings.editor.gridSizeX = engine->gridSizeX();
    settings.editor.gridSizeY = engine->gridSizeY();
    settings.editor.keyboardMoveX = engine->keyboardMoveX();
    settings.editor.keyboardMoveY = engine->keyboardMoveY();
    settings.editor.undoLevels = engine->undoLevels();
    settings.display.componentFrameColor = engine->componentFrameColor();
    settings.display.componentFrameStyle = engine->componentFrameStyle();
    settings.display.showComponentFrames = engine->showComponentFrames();
    // While the bands are hidden the engine's value is only temporary; the one from before the
    // hiding is stored, so the next start shows the names as the user had them.
    settings.display.showBandNames = m_actions["Hidebands1"]->isChecked() ? m_bandNamesBeforeHiding
                                                                           : engine->showBandNames();
    settings.display.units = m_document->report()->units();
    settings.display.pageRuler = m_document->report()->page()->ruler();
    settings.history = m_history.names().mid(0, FileHistory::kStored);
    settings.window.geometry = saveGeometry();
    settings.window.toolBarState = saveState();
    settings.window.dataFieldWindowGeometry = m_datafieldWindow->place();
    settings.window.statusLine = m_actions["Statusline1"]->isChecked();
    settings.window.dataFields = m_actions["DatafieldsListbox"]->isChecked();
    settings.window.inspector = !m_inspector->isHidden();
    settings.window.structure = m_actions["ReportStructureMI"]->isChecked();
    // Without a choice made in this window, the language file just read from the ini file is
    // written back unchanged.
    if (m_languageChosen)
        settings.window.languageFile = m_languageFile;
    // Errors writing the settings are told by the ini file once; the window closes anyway
    // and the defaults come back next time.
    ini.write(settings);
}

// --- showing and closing -----------------------------------------------------------

void TReportDesignerForm::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // A window gets a show event each time it reappears, but recovery and the new report belong to
    // the first one only.
    if (m_activated)
        return;
    m_activated = true;
    const bool startNew = std::exchange(m_startWithNew, false);
    // Deferred so that the window is on screen before anything asks the user.
    QTimer::singleShot(0, this, [this, startNew] {
        // A restored report takes the place of the requested new one; going on to newReport would
        // clear what was just restored.
        if (offerRecovery())
            return;
        if (startNew)
            newReport();
    });
}

void TReportDesignerForm::closeEvent(QCloseEvent *event)
{
    // Yes saves and closes, No closes without saving, and Cancel keeps the window open. An
    // unmodified report closes without a question.
    if (m_document->isModified()) {
        // An untitled report has no name to put into the question.
        const QString name = m_document->fileName();
        const QString text = name.isEmpty() ? catalogueText(QStringLiteral("Save new report"))
                                            : MessageCatalogue::format(catalogueText(QStringLiteral("Save report")),
                                                                       QDir::toNativeSeparators(name));
        const auto answer = userInteraction().message(UserInteraction::Kind::Confirmation, text,
                                                      UserInteraction::Buttons::YesNoCancel);
        // The window closes only after a save that worked: a cancelled or failed save
        // keeps it open with the work in it.
        if (answer == UserInteraction::Answer::Cancel || (answer == UserInteraction::Answer::Yes && !saveReport())) {
            event->ignore();
            return;
        }
    }
    m_recoveryTimer->stop();
    // By now the work is either saved or knowingly given up, so no copy must be left to be offered
    // at the next start.
    removeRecoveryCopy();
    saveSettings();
    event->accept();
    // Comes last because a host waiting in TReportDesignerDialog::Execute leaves its loop on this
    // signal and then deletes the window. The refused close above returns before it, so that host
    // keeps waiting.
    Q_EMIT closed();
}

// --- recovery copies ---------------------------------------------------------------

namespace {

// A text of the recovery copies, from the window's section of the language file.
QString windowText(const char *key, const char *builtIn)
{
    return Language::text(QStringLiteral("RepFormDB"), QString::fromLatin1(key), QString::fromUtf8(builtIn));
}

} // namespace

QString TReportDesignerForm::recoveryId() const
{
    // The result changes with the document's file name; an untitled report is told apart by the
    // window's own key.
    return RecoveryCopies::idFor(m_document->fileName(), m_untitledKey);
}

void TReportDesignerForm::scheduleRecovery()
{
    // Starting a running timer restarts it, so each change sets the waiting time anew. The
    // schedule works out that time from the milliseconds since the window was built.
    m_recoveryTimer->start(int(m_recoverySchedule.changed(m_recoveryClock.elapsed())));
}

bool TReportDesignerForm::writeRecoveryCopy()
{
    // Timer and schedule are reset before the checks, so a call that writes nothing also ends the
    // current waiting period. False therefore means that no copy was written, not necessarily that
    // something failed.
    m_recoveryTimer->stop();
    m_recoverySchedule.copied();
    if (!m_document->isModified())
        return false;
    const QByteArray bytes = m_document->toBytes();
    if (bytes == m_recoveryBytes)
        return false;   // nothing changed since the last copy
    const QString id = recoveryId();
    // The report has taken another name since its last copy, so the copy under the old id would be
    // left over as a second offer for the same work.
    if (!m_recoveryIdWritten.isEmpty() && m_recoveryIdWritten != id)
        m_recovery.remove(m_recoveryIdWritten);
    QString error;
    if (!m_recovery.write(id, m_document->fileName(), bytes, &error)) {
        showStatus(windowText("RecoveryNotKept", "Could not keep a recovery copy: %1").arg(error));
        return false;
    }
    // Remembered only after a write that worked; after a failure the same bytes do not count as
    // already copied and are tried again.
    m_recoveryIdWritten = id;
    m_recoveryBytes = bytes;
    return true;
}

void TReportDesignerForm::removeRecoveryCopy()
{
    if (!m_recoveryIdWritten.isEmpty())
        m_recovery.remove(m_recoveryIdWritten);
    // Clearing the bytes matters as well as clearing the id: otherwise later work with the same
    // content would be taken for already copied and get no copy.
    m_recoveryIdWritten.clear();
    m_recoveryBytes.clear();
    m_recoveryTimer->stop();
    m_recoverySchedule.copied();
}

bool TReportDesignerForm::offerRecovery()
{
    // Goes through the copies until one is restored. Cancel and a copy that cannot be read or
    // loaded leave the copy in place, No discards it, and copies after the restored one are not
    // asked about this time.
    for (const RecoveryCopies::Copy &copy : m_recovery.pending()) {
        const QString report = copy.reportFile.isEmpty() ? windowText("RecoveryUntitled", "a report that was never saved")
                                                         : QDir::toNativeSeparators(copy.reportFile);
        // When each was written, so the user can tell which holds the later work.
        const QFileInfo reportInfo(copy.reportFile);
        // Either empty or a sentence with a space in front, because "%3" follows the full stop
        // directly: "written on %2." then reads on with or without it. It stays empty when the
        // report has no file or the file is gone.
        const QString saved = copy.reportFile.isEmpty() || !reportInfo.exists()
            ? QString()
            : u' ' + windowText("RecoveryLastSaved", "The report file was last saved on %1.")
                         .arg(QLocale().toString(reportInfo.lastModified(), QLocale::ShortFormat));
        // Named as the program's other windows name it (%4, after the older texts' three).
        const QString text = windowText("RecoveryOffer", "%4 kept a recovery copy of %1, written on %2.%3 Restore it?")
                                 .arg(report, QLocale().toString(copy.savedAt, QLocale::ShortFormat), saved,
                                      UserInteraction::applicationTitle())
            + QStringLiteral("\n\n") + windowText("RecoveryNoDeletes", "No deletes the recovery copy.");
        const auto answer = userInteraction().message(UserInteraction::Kind::Confirmation, text,
                                                      UserInteraction::Buttons::YesNoCancel);
        if (answer == UserInteraction::Answer::Cancel)
            continue;   // asked again at the next start
        if (answer == UserInteraction::Answer::No) {
            m_recovery.discard(copy);
            continue;
        }
        bool read = false;
        const QByteArray bytes = RecoveryCopies::read(copy, &read);
        if (!read || !m_document->loadBytes(bytes, copy.reportFile))
            continue;
        // The old copy is discarded before the new one is written: both can belong to the same
        // report file, and in the other order the discard could take the new copy.
        m_recovery.discard(copy);
        // Restored work is unsaved work: it gets a copy of its own at once.
        m_document->setModified(true);
        writeRecoveryCopy();
        m_surface->adjustSize();
        showStatus(windowText("RecoveryRestored", "Restored from the recovery copy; save the report to keep it."));
        return true;
    }
    return false;
}

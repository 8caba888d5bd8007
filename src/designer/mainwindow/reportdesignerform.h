#pragma once

#include "designerdialogs.h"
#include "filehistory.h"
#include "recoverycopies.h"
#include "recoveryschedule.h"

#include <QElapsedTimer>
#include <QHash>
#include <QMainWindow>
#include <QPointer>

#include <functional>
#include <initializer_list>

class Component;
class QAction;
class QActionGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QScrollArea;
class QTimer;
class QToolBar;
class QToolButton;
class DatafieldWindow;
class ObjectInspector;
class StructureWindow;
class DesignerReport;
class DesignSurface;
class TQRepDesigner;
struct DesignerSettings;

// The window in which the user designs a report: menus, the tool bar, the element palette,
// the property panel, the page and the status line. Every menu entry, button and control
// carries its component name as object name. The designer engine edits the report (its
// commands run from the bound menu entries and buttons, its events drive the window) and
// the design surface shows it; the window handles files, the file history, the settings
// in "VARAZERA.INI", view options, zoom, the property panel, the status line and recovery
// copies, and opens the other dialogs through DesignerDialogs.
class TReportDesignerForm : public QMainWindow
{
    Q_OBJECT

public:
    // `programFolder` holds "VARAZERA.INI"; the recovery copies go to `recoveryFolder`.
    explicit TReportDesignerForm(const QString &programFolder, const QString &recoveryFolder = QString(),
                                 QWidget *parent = nullptr);
    ~TReportDesignerForm() override;

    DesignerReport *document() const { return m_document; }
    TQRepDesigner *designer() const;
    DesignSurface *surface() const { return m_surface; }
    DatafieldWindow *datafieldWindow() const { return m_datafieldWindow; }
    ObjectInspector *inspector() const { return m_inspector; }
    StructureWindow *structureWindow() const { return m_structureWindow; }
    FileHistory &fileHistory() { return m_history; }
    QString iniFileName() const;

    // The current report file (empty for a report never saved).
    QString currentFileName() const;
    // The report file extension with its dot (".QR2") and the file dialogs' filter.
    QString fileExtension() const { return m_extension; }
    void setFileExtension(const QString &extension);
    QString fileFilter() const { return m_filter; }
    void setFileFilter(const QString &filter) { m_filter = filter; }
    QString openFolder() const { return m_openFolder; }
    void setOpenFolder(const QString &folder) { m_openFolder = folder; }
    QString saveFolder() const { return m_saveFolder; }
    void setSaveFolder(const QString &folder) { m_saveFolder = folder; }
    void setUndoEnabled(bool on);
    bool undoEnabled() const;
    void setDatasetsAllowed(bool on);
    // Whether the host lets the user edit datasets (its AllowDatasetEdit).
    bool datasetsAllowed() const;
    void setShowDatafieldListbox(bool on);
    void setStartWithNewReport(bool on) { m_startWithNew = on; }

    // The commands, as the menus and buttons run them. Each returns whether it did its
    // work (false when the user cancelled or it failed).
    bool newReport();
    bool openReport();
    bool openReportFile(const QString &fileName);   // no question asked beforehand
    bool openHistoryEntry(int index);               // 1..5
    bool saveReport();
    bool saveReportAs();
    void preview();
    void print();
    void printerSetup();
    void zoomToDefault();
    void zoomIn();
    void zoomOut();
    void rotateBands();
    void setBandsHidden(bool hidden);
    void resetBands();
    void undo();
    void redo();
    // View ▸ Options: the designer options dialog over the surface.
    void editOptions();
    // View ▸ Language: `fileName` empty is the built-in texts. Kept in the ini file and
    // used by the windows opened from then on.
    void chooseLanguage(const QString &fileName);
    QString languageFile() const;
    void showHelp(const QString &section = QString());
    // The help file the help command shows instead of the built-in guide (the ini file's
    // [General] Helpfile, or the host's); empty: the guide.
    void setHelpFile(const QString &fileName) { m_helpFile = fileName; }
    QString helpFile() const { return m_helpFile; }
    void showAbout();

    // Recovery: writes a copy now when the report changed since the last one.
    bool writeRecoveryCopy();
    // At start: offers to restore each pending copy; true when one was restored.
    bool offerRecovery();
    QString recoveryId() const;

    // The message area of the status line.
    QString statusMessage() const;
    void showStatus(const QString &text);

Q_SIGNALS:
    // The window closed (after its settings were written).
    void closed();

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Building (designerformbuild.cpp).
    void buildMenus();
    void buildFileMenu(QMenu *menu);
    void buildEditMenu(QMenu *menu);
    void buildViewMenu(QMenu *menu);
    void buildLanguageMenu(QMenu *menu);
    void buildToolbar();
    void buildPalette();
    void buildPropertyPanel();
    void buildStatusLine();
    QAction *action(const char *name, const QString &caption, const QString &hint = QString());
    QToolButton *toolButton(QToolBar *bar, QAction *action);
    void placePropertyPanel(Qt::ToolBarArea area);
    struct Placement {
        const char *name;
        const char *caption;
        Qt::ToolBarArea area;
    };
    // A tool bar's popup menu: its places, a separator and "Visible" (tied to `toggle`).
    void placementMenu(QToolBar *bar, const char *menuName, std::initializer_list<Placement> places,
                       const char *visibleName, QAction *toggle, void (TReportDesignerForm::*place)(Qt::ToolBarArea));
    void placeElementPanel(Qt::ToolBarArea area);
    void movableBar(QToolBar *bar);
    void viewEntryFollows(QToolBar *bar, QAction *viewEntry);
    // The palette as a list of pictures and names down the side, or of pictures along the top.
    void showPaletteCaptions(Qt::Orientation orientation);

    // The data-field window and View ▸ "Data fields" (designerformdatafields.cpp).
    void buildDatafieldWindow();
    // The object inspector beside the page and View ▸ "Object inspector" (designerforminspector.cpp).
    void buildInspector();
    // The structure window and View ▸ "Report structure" (designerformstructure.cpp).
    void buildStructureWindow();
    void setStructureWindowShown(bool shown);
    // The engine's controls and events (designerformengine.cpp).
    void bindEngine();
    void commandStatesChanged();
    void showTextAlignment();
    void editElementProperties(Component *subject, bool &confirmed);

    // The property panel and status line (designerformpanel.cpp).
    void wirePropertyPanel();
    void selectionChanged();
    void fillPropertyPanel(Component *element);
    void propertyTextEdited(const QString &text);
    void propertyChoiceMade(int index);
    void chooseFontColor();
    void showElementInfo();
    void fillElementBox();
    void elementBoxChosen(int index);
    void editProperties(Component *subject);
    DesignerDialogs::Outcome runDialog(DesignerDialogs::Dialog dialog, Component *subject = nullptr);
    QString catalogueText(const QString &key) const;

    // Files and settings (reportdesignerform.cpp).
    bool confirmDiscard();
    bool writeTo(const QString &fileName);
    bool confirmOverwriteChanged();
    void applyIniSettings(const DesignerSettings &settings);
    // The ini values that belong to the report: units, page ruler, [General], [Printer].
    void applyReportSettings(const DesignerSettings &settings);
    void saveSettings();
    void updateHistoryEntries();
    void updateTitle();
    void paletteClicked(QAction *button);
    void zoomTo(int zoom);
    void scheduleRecovery();
    void removeRecoveryCopy();

    DesignerReport *m_document;
    DesignSurface *m_surface = nullptr;
    DatafieldWindow *m_datafieldWindow = nullptr;
    ObjectInspector *m_inspector = nullptr;
    StructureWindow *m_structureWindow = nullptr;
    QScrollArea *m_scroll = nullptr;
    QString m_programFolder;
    RecoveryCopies m_recovery;
    QString m_untitledKey;
    QString m_titleStem;             // the translated caption's program name
    QString m_recoveryIdWritten;
    QTimer *m_recoveryTimer;         // single shot, due when the schedule says
    RecoverySchedule m_recoverySchedule;
    QElapsedTimer m_recoveryClock;
    QByteArray m_recoveryBytes;      // what the last recovery copy holds
    FileHistory m_history;
    QString m_extension = QStringLiteral(".QR2");
    QString m_filter = QStringLiteral("Reports|*.QR2");
    QString m_openFolder;
    QString m_saveFolder;
    bool m_startWithNew = false;
    bool m_activated = false;
    bool m_filling = false;          // the panel is being filled, not edited
    bool m_panelEditOpen = false;    // the current panel edit already counted as a change
    QPointer<Component> m_panelElement;   // the element the panel shows
    int m_bandRotation = 0;
    bool m_bandNamesBeforeHiding = true;
    QString m_helpFile;              // the site's help file; empty: the built-in guide
    QString m_languageFile;          // the user's choice; empty: the built-in texts
    bool m_languageChosen = false;   // chosen in this window (else the ini decides)

    QHash<QString, QAction *> m_actions;
    QActionGroup *m_palette = nullptr;
    QMenu *m_newElementMenu = nullptr;
    bool m_paletteShift = false;   // the palette button was pressed with Shift held
    QToolBar *m_toolbarPanel = nullptr;
    QToolBar *m_elementPanel = nullptr;
    QToolBar *m_propertyPanel = nullptr;
    QWidget *m_statusPanel = nullptr;
    QLineEdit *m_allEdit = nullptr;
    QComboBox *m_allComboBox = nullptr;
    QLabel *m_typeLabel = nullptr;
    QComboBox *m_fontComboBox = nullptr;
    QComboBox *m_fontSizeComboBox = nullptr;
    QLabel *m_panel1 = nullptr;
    QComboBox *m_elementsComboBox = nullptr;
    QLabel *m_xPosLabel = nullptr;
    QLabel *m_slashLabel = nullptr;
    QLabel *m_yPosLabel = nullptr;
    int m_panelKind = 0;
    QStringList m_panelFieldNames;   // the field names behind a field list's items
};

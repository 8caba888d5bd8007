#pragma once

#include "autosizekeeping.h"
#include "bandstacking.h"
#include "designercontrols.h"
#include "stretchhandle.h"
#include "undohistory.h"

#include "reportfile/loader.h"

#include "core/colors.h"
#include "core/event.h"
#include "core/font.h"
#include "core/stringlist.h"
#include "core/vcl.h"
#include "elements/databasesettings.h"
#include "widgets/menuitems.h"
#include "widgets/speedbuttons.h"

#include <QList>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>

class QIODevice;
class QMimeData;
class TDataSet;
class TDataSource;
class TDBISAMQuery;
class TField;
class TQRBasePanel;
class TQRModelObject;

// The designer engine: the editing logic of the report designer, without a window. It
// works on the report of its owner form (the form owns the report, its bands, elements,
// datasets and data sources) and keeps the insert tool, the selection (in its selection
// handle), the commands on the selection, the undo history, the modified flag, the
// information text and the data-field list.
//
// How a window drives it:
//  - A surface forwards the mouse on the report, a band or an element to
//    SurfaceMouseDown/Move/Up with the band or element under the pointer as sender (none
//    for the report itself) and the point in the sender's own pixels. While
//    rubberBandActive() it draws rubberBand() (report pixels).
//  - Menu entries and tool buttons call the command operations below; after every
//    change the designer fires OnCommandStatesChanged, and commandEnabled(),
//    toggleDown() and fontBoxState() say what the controls show.
//  - The selection handle (handle()) signals selectionChanged() and frameChanged(); the
//    designer fires OnSelectionChanged(count) after every change of the selection and
//    OnReportRebuilt after Undo, Redo and loads, when every band and element may be a
//    new object (views of the old ones must be dropped). Model changes of single
//    objects arrive through the report's own change signals.
//  - Dialogs come through events: OnEditProperties opens the dialog that fits a
//    component, OnEditScript the script editor; every message box goes through the
//    user-interaction service.
class TQRepDesigner : public TQRDLoader
{
    Q_OBJECT
    Q_PROPERTY(int AddCursor READ addCursor WRITE setAddCursor)
    Q_PROPERTY(bool AllowBlockEdit READ allowBlockEdit WRITE setAllowBlockEdit)
    Q_PROPERTY(bool AllowNewCalcFields READ allowNewCalcFields WRITE setAllowNewCalcFields)
    Q_PROPERTY(bool AllowSQLEdit READ allowSQLEdit WRITE setAllowSQLEdit)
    Q_PROPERTY(bool AutoEditAfterInsert READ autoEditAfterInsert WRITE setAutoEditAfterInsert)
    Q_PROPERTY(TStringList *AvailableDatasetNames READ availableDatasetNames WRITE SetAvailableDatasetNames)
    Q_PROPERTY(TStringList *AvailableDatabaseNames READ availableDatabaseNames WRITE SetAvailableDatabaseNames)
    Q_PROPERTY(TStringList *AvailableTableNames READ availableTableNames WRITE SetAvailableTableNames)
    Q_PROPERTY(QString BackupFileExtension READ backupFileExtension WRITE setBackupFileExtension)
    Q_PROPERTY(TFont *BandNameFont READ bandNameFont WRITE SetBandNameFont)
    Q_PROPERTY(int ComponentFrameColor READ componentFrameColor WRITE setComponentFrameColor)
    Q_PROPERTY(Vcl::TPenStyle ComponentFrameStyle READ componentFrameStyle WRITE setComponentFrameStyle)
    Q_PROPERTY(bool DatafieldsSorted READ datafieldsSortedProperty WRITE setDatafieldsSorted)
    Q_PROPERTY(bool DefaultDatabaseOnly READ defaultDatabaseOnly WRITE setDefaultDatabaseOnly)
    Q_PROPERTY(TStringList *FieldDisplayLabels READ fieldDisplayLabelList WRITE SetFieldDisplayLabels)
    Q_PROPERTY(TStringList *IndexDisplayLabels READ indexDisplayLabelList WRITE SetIndexDisplayLabels)
    Q_PROPERTY(int GridSizeX READ gridSizeX WRITE setGridSizeX)
    Q_PROPERTY(int GridSizeY READ gridSizeY WRITE setGridSizeY)
    Q_PROPERTY(int KeyboardMoveX READ keyboardMoveX WRITE setKeyboardMoveX)
    Q_PROPERTY(int KeyboardMoveY READ keyboardMoveY WRITE setKeyboardMoveY)
    Q_PROPERTY(int MinElementWidth READ minElementWidth WRITE SetMinElementWidth)
    Q_PROPERTY(int MinElementHeight READ minElementHeight WRITE SetMinElementHeight)
    Q_PROPERTY(bool QueriesOnlyInExpert READ queriesOnlyInExpert WRITE setQueriesOnlyInExpert)
    Q_PROPERTY(bool QueriesOnlyInDBSetup READ queriesOnlyInDBSetup WRITE setQueriesOnlyInDBSetup)
    Q_PROPERTY(bool SaveBackupFiles READ saveBackupFiles WRITE setSaveBackupFiles)
    Q_PROPERTY(bool SaveImagesInReportfile READ saveImagesInReportfile WRITE setSaveImagesInReportfile)
    Q_PROPERTY(bool ScriptEditByUser READ scriptEditByUser WRITE setScriptEditByUser)
    Q_PROPERTY(bool ShowBandNames READ showBandNames WRITE SetShowBandNames)
    Q_PROPERTY(bool ShowComponentFrames READ showComponentFrames WRITE setShowComponentFrames)
    Q_PROPERTY(bool ShowDatafieldListbox READ showDatafieldListbox WRITE SetShowDatafieldListbox)
    Q_PROPERTY(TQRDatabaseSettings *SQLSettings READ sqlSettingsObject WRITE setSQLSettings)
    Q_PROPERTY(TQRSpeedButtons *SpeedButtons READ speedButtons)
    Q_PROPERTY(TQRMenuItems *MenuItems READ menuItems)
    Q_PROPERTY(bool UndoEnabled READ undoEnabled WRITE setUndoEnabled)
    Q_PROPERTY(int UndoLevels READ undoLevels WRITE setUndoLevels)

public:
    explicit TQRepDesigner(Component *owner = nullptr);
    ~TQRepDesigner() override;

    // ---- Events -------------------------------------------------------------------
    // After the information text of one selected element is built (may change it);
    // with no component when the selection is not exactly one element.
    Event<void(Component *component, QString &info)> OnShowInfo;
    // The handler opens the dialog that fits the component (or the report) and says
    // whether the user confirmed.
    Event<void(TQRepDesigner *designer, Component *component, bool &editResult)> OnEditProperties;
    Event<void(TQRepDesigner *designer, int numberOfSelections)> OnSelectionChanged;
    Event<void(TQRepDesigner *designer, int newState)> OnDesignStateChanged;
    // Before each element of a delete is freed; clearing DoDelete keeps it.
    Event<void(TQRepDesigner *designer, Component *component, bool &doDelete)> OnDeleteElement;
    // Before a copy; clearing DoCopy or emptying the list stops it.
    Event<void(QList<Component *> &components, bool &doCopy)> OnBeforeCopyToClipboard;
    // Filters the fields of the data-field list and the field lists.
    Event<void(TField *field, bool &showField)> OnShowDatafield;
    // From the New command: may ask for the report wizard and name its dataset.
    Event<void(Component *form, TQRepDesigner *designer, bool &showExpert, TDataSet *&expertDefaultDataset)>
        OnNewReport;
    // Every inserted or pasted element.
    Event<void(Component *component)> AfterReportComponentCreated;
    // The script editor, for the report (null) or a band.
    Event<void(TQRepDesigner *designer, Component *band)> OnEditScript;
    // A protected element refused a move, a resize or a delete; the text says which.
    Event<void(TQRepDesigner *designer, const QString &text)> OnRefused;
    // The element protection dialog for an element (its context menu's Options).
    Event<void(TQRepDesigner *designer, Component *element)> OnEditProtection;
    // A context menu of the given item texts (see the handle's popup builder: a leading
    // code 0 makes a check item, "-" a separator); the result is the chosen index or −1.
    // Without a handler nothing is chosen.
    Event<int(const QStringList &items)> OnShowContextMenu;
    // The command states, toggles, font boxes, information text or modified flag changed.
    Event<void(TQRepDesigner *designer)> OnCommandStatesChanged;
    // The report was rebuilt (Undo, Redo, a load, New): views must be made afresh.
    Event<void(TQRepDesigner *designer)> OnReportRebuilt;
    // The data-field list changed; a window shows datafieldLines() iff datafieldWindowShown().
    Event<void(TQRepDesigner *designer)> OnDatafieldListChanged;
    // While a report is saved: whatever the handler writes into the (empty, open) stream
    // is stored in the report file as its user data block, at most 65535 bytes, and comes
    // back through OnLoadReport when the file is loaded. Nothing written, nothing stored.
    Event<void(QIODevice *stream)> OnSaveReport;
    // Query editing: the data setup dialogs call it with the query to edit (new or
    // existing) and a cancel flag that starts false. The handler edits the query itself
    // (its SQL text, database and parameters), typically in the query dialogs, and sets
    // doCancel when the user cancelled; a new query is then dropped again. Without a
    // handler the dialogs keep their own editing.
    Event<void(TDBISAMQuery *query, bool &doCancel)> OnEditQuery;

    // ---- Published properties -----------------------------------------------------
    int addCursor() const { return m_addCursor; }
    void setAddCursor(int cursor) { m_addCursor = cursor; }
    bool allowBlockEdit() const { return m_allowBlockEdit; }
    void setAllowBlockEdit(bool on) { m_allowBlockEdit = on; }
    bool allowNewCalcFields() const { return m_allowNewCalcFields; }
    void setAllowNewCalcFields(bool on) { m_allowNewCalcFields = on; }
    bool allowSQLEdit() const { return m_allowSQLEdit; }
    void setAllowSQLEdit(bool on) { m_allowSQLEdit = on; }
    bool autoEditAfterInsert() const { return m_autoEditAfterInsert; }
    void setAutoEditAfterInsert(bool on) { m_autoEditAfterInsert = on; }
    TStringList *availableDatasetNames() const { return m_availableDatasetNames; }
    TStringList *availableDatabaseNames() const { return m_availableDatabaseNames; }
    TStringList *availableTableNames() const { return m_availableTableNames; }
    // These three copy the list and drop entries that are empty after trimming spaces.
    void SetAvailableDatasetNames(TStringList *names);
    void SetAvailableDatabaseNames(TStringList *names);
    void SetAvailableTableNames(TStringList *names);
    QString backupFileExtension() const { return m_backupFileExtension; }
    void setBackupFileExtension(const QString &extension) { m_backupFileExtension = extension.left(4); }
    TFont *bandNameFont() const { return m_bandNameFont; }
    void SetBandNameFont(TFont *font);   // copies
    TColor componentFrameColor() const { return m_componentFrameColor; }
    void setComponentFrameColor(TColor color) { m_componentFrameColor = color; }
    Vcl::TPenStyle componentFrameStyle() const { return m_componentFrameStyle; }
    void setComponentFrameStyle(Vcl::TPenStyle style) { m_componentFrameStyle = style; }
    bool datafieldsSortedProperty() const { return m_datafieldsSorted; }
    void setDatafieldsSorted(bool on);
    bool defaultDatabaseOnly() const { return m_defaultDatabaseOnly; }
    void setDefaultDatabaseOnly(bool on) { m_defaultDatabaseOnly = on; }
    TStringList *fieldDisplayLabelList() const { return m_fieldDisplayLabels; }
    void SetFieldDisplayLabels(TStringList *lines);   // copies
    TStringList *indexDisplayLabelList() const { return m_indexDisplayLabels; }
    void SetIndexDisplayLabels(TStringList *lines);   // copies
    int gridSizeX() const { return m_gridSizeX; }
    void setGridSizeX(int v) { m_gridSizeX = quint16(v); }
    int gridSizeY() const { return m_gridSizeY; }
    void setGridSizeY(int v) { m_gridSizeY = quint16(v); }
    int keyboardMoveX() const { return m_keyboardMoveX; }
    void setKeyboardMoveX(int v) { m_keyboardMoveX = quint16(v); }
    int keyboardMoveY() const { return m_keyboardMoveY; }
    void setKeyboardMoveY(int v) { m_keyboardMoveY = quint16(v); }
    int minElementWidth() const { return m_minElementWidth; }
    // Values of 4 or less are ignored.
    void SetMinElementWidth(int v);
    int minElementHeight() const { return m_minElementHeight; }
    void SetMinElementHeight(int v);
    bool queriesOnlyInExpert() const { return m_queriesOnlyInExpert; }
    void setQueriesOnlyInExpert(bool on) { m_queriesOnlyInExpert = on; }
    bool queriesOnlyInDBSetup() const { return m_queriesOnlyInDBSetup; }
    void setQueriesOnlyInDBSetup(bool on) { m_queriesOnlyInDBSetup = on; }
    bool saveBackupFiles() const { return m_saveBackupFiles; }
    void setSaveBackupFiles(bool on) { m_saveBackupFiles = on; }
    bool saveImagesInReportfile() const { return m_saveImagesInReportfile; }
    void setSaveImagesInReportfile(bool on) { m_saveImagesInReportfile = on; }
    bool scriptEditByUser() const { return m_scriptEditByUser; }
    void setScriptEditByUser(bool on) { m_scriptEditByUser = on; }
    bool showBandNames() const { return m_showBandNames; }
    void SetShowBandNames(bool on);
    bool showComponentFrames() const { return m_showComponentFrames; }
    void setShowComponentFrames(bool on) { m_showComponentFrames = on; }
    bool showDatafieldListbox() const { return m_showDatafieldListbox; }
    void SetShowDatafieldListbox(bool on);
    TQRDatabaseSettings *sqlSettingsObject() const { return m_sqlSettings; }
    void setSQLSettings(TQRDatabaseSettings *settings);   // copies
    bool undoEnabled() const { return m_undoEnabled; }
    void setUndoEnabled(bool on);
    // How many changes Undo can take back (the designer setting [Editor] UndoLevels,
    // default 100). 1 is a single level without Redo.
    int undoLevels() const { return m_undo.depth(); }
    void setUndoLevels(int levels);

    // ---- State ----------------------------------------------------------------------
    int designState() const { return m_designState; }
    // Selects the insert tool; nothing happens when it is the current one.
    void SetDesignState(int state);
    // Set while the user held Shift on a tool button: the tool stays after an insert.
    bool keepTool() const { return m_keepTool; }
    void setKeepTool(bool on) { m_keepTool = on; }
    bool modified() const { return m_modified; }
    // On true also records the undo snapshot (when UndoEnabled).
    void SetModified(bool value);
    // Changes made between the two (a whole dialog, whose steps may mark the report
    // before or after they change it) are one undo step, back to the report as it was at
    // BeginChangeGroup. Groups nest; the outermost one counts.
    void BeginChangeGroup();
    void EndChangeGroup();
    void reportAboutToChange() override { SetModified(true); }
    void reportAttached() override;
    int groupCounter() const { return m_groupCounter; }
    QString CurrentDatabaseName() const { return m_currentDatabaseName; }
    void setCurrentDatabaseName(const QString &name) { m_currentDatabaseName = name.left(255); }

    TStretch_Handle *handle() const { return m_handle; }
    TQRModelObject *FirstSelected() const { return m_handle->first(); }
    QList<TQRModelObject *> SelectionList() const { return m_handle->selection(); }
    // Adds the component (with its group), first clearing the selection when Exclusive;
    // Exclusive with none only clears. Then command states, information and font state.
    void SelectComponent(bool exclusive, TQRModelObject *component);
    void RefreshSelection();

    // ---- Controls ---------------------------------------------------------------------
    // The window's tool buttons and menu entries: the window assigns its controls by
    // reference name, ConnectControls attaches them, and from then on a press runs
    // RunCommand and the designer keeps their enabled and down states.
    TQRSpeedButtons *speedButtons() const { return m_speedButtons; }
    TQRMenuItems *menuItems() const { return m_menuItems; }
    // `down`: a toggle button's state after the press.
    void RunCommand(DesignerCommand command, bool down = false);
    bool commandEnabled(DesignerCommand command) const { return m_enabled[size_t(command)]; }
    // Text alignment, font style and normal design buttons.
    bool toggleDown(DesignerCommand command) const { return m_down[size_t(command)]; }
    FontBoxState fontBoxState() const { return m_fontBox; }
    // The information text (what an information panel shows).
    QString infoText() const { return m_infoText; }
    // What the pointer's hint over the one selected element says: its Hint, or without
    // one its kind, name and what it shows; empty unless exactly one element is selected.
    QString SelectionHint() const;
    // Tells the user (OnRefused) that `element` is protected against what the catalogue
    // entry `key` names ("Move refused", "Resize refused", "Delete refused").
    void ReportRefusal(const QString &key, const TQRModelObject *element);
    void UpdateCommandStates();
    void ShowInfo();
    void ShowFontState(const TFont *font);
    // Attaches the bound controls and enables Paste when there is something to paste
    // (component stream, text or picture).
    void ConnectControls();

    // ---- Mouse ------------------------------------------------------------------------
    // Sender: the band or element under the pointer, null for the report; x, y in the
    // sender's own pixels (the report's for none).
    void SurfaceMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, Component *sender, int x, int y);
    void SurfaceMouseMove(Qt::KeyboardModifiers shift, Component *sender, int x, int y);
    void SurfaceMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, Component *sender, int x, int y);
    bool rubberBandActive() const { return m_rubberStart.x() != kNoRubberBand; }
    // Normalized, in report pixels.
    QRect rubberBand() const;

    // The elements' mouse through the loader link goes to the Surface operations.
    void elementMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, Component *element, int x,
                          int y) override;
    void elementMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, Component *element, int x,
                        int y) override;
    void elementMouseMove(Qt::KeyboardModifiers modifiers, Component *element, int x, int y) override;

    // A key on the selection handle (Tab, Enter, Escape, arrows with Shift and Ctrl,
    // clipboard keys, Delete); false when the key means nothing to the selection.
    bool HandleKey(int key, Qt::KeyboardModifiers modifiers);

    // ---- Editing ----------------------------------------------------------------------
    // Fires OnEditProperties; false for none or when the user cancelled.
    bool EditProperties(Component *component);
    // Double click or Enter on an element: nothing with BlockEdit; else marks modified,
    // edits, and on confirmation selects only that element.
    void EditElement(TQRModelObject *element);

    void TextAlignLeft();
    void TextAlignRight();
    void TextAlignCenter();
    // Each of bold, underline, italic: −1 removes, 0 keeps, 1 adds.
    void SetFontStyle(int bold, int underline, int italic);
    void SetFontName(const QString &name);
    void SetFontSize(int size);
    void SetFontColor(TColor color);

    void AlignLeft();
    void AlignRight();
    void AlignTop();
    void AlignBottom();
    void CenterHorizontal();
    void CenterVertical();
    void ParentCenterHorizontal();
    void ParentCenterVertical();
    void EqualSpaceHorizontal();
    void EqualSpaceVertical();
    void BringToFront();
    void SendToBack();

    void DeleteSelection();
    void CopyToClipboard();
    void CutToClipboard();
    void PasteFromClipboard();
    void GroupSelection();
    void SelectNextElement();
    void SelectPreviousElement();

    // The context menu of a selected element (right click without Shift), through
    // OnShowContextMenu; the chosen item's command runs.
    void ShowElementContextMenu(TQRModelObject *element);
    // The element's context-menu commands.
    void ToggleElementEnabled(TQRModelObject *element);
    void UngroupElement(TQRModelObject *element);
    void UngroupSelection();

    // Takes back the last change; nothing when there is none.
    void Undo();
    // Takes back the last Undo (not with one level).
    void Redo();
    bool canUndo() const { return m_undoEnabled && m_undo.canUndo(); }
    bool canRedo() const { return m_undoEnabled && m_undo.canRedo(); }
    // How many changes Undo can take back, one after the other.
    int undoCount() const { return m_undoEnabled ? m_undo.undoCount() : 0; }

    // ---- Files ------------------------------------------------------------------------
    bool LoadFromFile(const QString &fileName) override;
    bool LoadFromStream(QIODevice &stream) override;
    bool LoadFromBlobField(TBlobField *field) override;
    // Each save first puts back the query parameters a print run asked for (a value typed
    // for one preview is never stored) and asks OnSaveReport for the user data block.
    bool SaveToFile(const QString &fileName);
    bool SaveToStream(QIODevice &stream);
    bool SaveToBlobField(TBlobField *field);
    // An empty report: bands, elements and datasets go, the script is cleared, nothing is
    // modified, and the undo history starts afresh; then OnNewReport.
    void NewReport(bool *showExpert = nullptr, TDataSet **expertDefaultDataset = nullptr);
    // While set, writing the report makes a copy of the work (an undo step, a recovery
    // copy), not a save: the host's OnSaveReport is not asked for its user data block.
    void setWritingSnapshot(bool on) { m_writingSnapshot = on; }

    // ---- Data fields ------------------------------------------------------------------
    // The report's usable data sources, in the order inserts and lists take them.
    QList<TDataSource *> dataSourceList() const;
    void RefreshDatafieldWindow();
    bool datafieldWindowShown() const { return m_datafieldWindowShown; }
    // Heading lines (dataset name in upper case and 83 "-") and field lines (four
    // blanks and the label) with the field of each line (null for headings).
    QStringList datafieldLines() const;
    QList<TField *> datafieldLineFields() const { return m_datafieldFields; }
    // Drops a field line on `target` (the report, a band or, for the selection handle,
    // null) at `point` in the target's pixels (the handle's for null). False when the
    // line carries no field. `withLabel` (Ctrl held) adds a label with the field's
    // display label to its left; both are selected, the field first.
    bool DropDatafield(int lineIndex, Component *target, const QPoint &point, bool withLabel = false);

    // ---- What the loader services ask -------------------------------------------------
    QString currentDatabaseName() const override { return m_currentDatabaseName; }
    const TStringList *fieldDisplayLabels() const override { return m_fieldDisplayLabels; }
    const TStringList *indexDisplayLabels() const override { return m_indexDisplayLabels; }
    bool datafieldsSorted() const override { return m_datafieldsSorted; }
    void showDatafield(TField *field, bool &show) const override;
    const TQRDatabaseSettings *sqlSettings() const override { return m_sqlSettings; }
    QByteArray userDataToSave() override;

    // The snapshot writer (the report writer by default); a test gives one that fails.
    using SnapshotWriter = std::function<bool(QByteArray &bytes)>;
    void setSnapshotWriter(SnapshotWriter writer) { m_snapshotWriter = std::move(writer); }

    // The panel under a report point: the first band (owner order) containing it with
    // all edges inclusive, else the report when the point lies inside it, else null.
    TQRBasePanel *panelAt(const QPoint &reportPoint) const;
    // An element's or band's rectangle in report pixels.
    static QRect reportRect(const TQRModelObject *object);

protected:
    void notification(Component *component, Operation operation) override;

private:
    void Restack(bool toFront);
    void setTextAlignment(int alignment);
    friend class TStretch_Handle;
    static constexpr int kNoRubberBand = -10000;

    bool writeReport(QIODevice &stream);
    bool writeSnapshot(QByteArray &bytes);
    bool restoreSnapshot(const QByteArray &bytes);
    void afterRebuild();
    void insertAt(const QPoint &reportPoint);
    void insertBand();
    void finishInsert(TQRModelObject *created, const QPoint &origin, bool position);
    void endRubberBand();
    void reportContextMenu();
    void repaintBands();
    void commandStatesChanged();
    void setControlEnabled(DesignerCommand command, bool on) { m_enabled[size_t(command)] = on; }
    void setDown(DesignerCommand command, bool down) { m_down[size_t(command)] = down; }
    template <typename Apply>
    void arrange(int minimumCount, Apply apply);
    void forEachFontTarget(const std::function<void(QObject *element, TFont *font)> &change);
    bool pasteComponents(TQRBasePanel *container, const QByteArray &stream);
    void afterLoad(bool ok);

    int m_addCursor = 0;
    bool m_allowBlockEdit = false;
    bool m_allowNewCalcFields = false;
    bool m_allowSQLEdit = true;
    bool m_autoEditAfterInsert = true;
    TStringList *m_availableDatasetNames;
    TStringList *m_availableDatabaseNames;
    TStringList *m_availableTableNames;
    QString m_backupFileExtension = QStringLiteral(".BAK");
    TFont *m_bandNameFont;
    TColor m_componentFrameColor = Colors::clGray;
    Vcl::TPenStyle m_componentFrameStyle = Vcl::psDot;
    bool m_datafieldsSorted = false;
    bool m_defaultDatabaseOnly = false;
    TStringList *m_fieldDisplayLabels;
    TStringList *m_indexDisplayLabels;
    quint16 m_gridSizeX = 1;
    quint16 m_gridSizeY = 1;
    quint16 m_keyboardMoveX = 1;
    quint16 m_keyboardMoveY = 1;
    quint16 m_minElementWidth = 5;
    quint16 m_minElementHeight = 5;
    bool m_queriesOnlyInExpert = false;
    bool m_queriesOnlyInDBSetup = false;
    bool m_saveBackupFiles = false;
    bool m_saveImagesInReportfile = false;
    bool m_scriptEditByUser = false;
    bool m_showBandNames = true;
    bool m_showComponentFrames = false;
    bool m_showDatafieldListbox = true;
    TQRDatabaseSettings *m_sqlSettings;
    TQRSpeedButtons *m_speedButtons;
    TQRMenuItems *m_menuItems;
    bool m_undoEnabled = false;

    int m_designState = DesignState::Normal;
    bool m_keepTool = false;
    bool m_modified = false;
    int m_groupCounter = 0;
    QString m_currentDatabaseName;
    QPoint m_rubberStart = QPoint(kNoRubberBand, 0);
    QPoint m_rubberCurrent;
    TStretch_Handle *m_handle;
    UndoHistory m_undo;
    SnapshotWriter m_snapshotWriter;
    bool m_restoring = false;
    int m_changeGroups = 0;
    bool m_groupRecorded = false;
    QByteArray m_groupBefore;   // the report when the outermost change group began
    bool m_writingSnapshot = false;
    BandStacking m_bandStacking;
    AutoSizeKeeping m_autoSizeKeeping;

    std::array<bool, kDesignerCommandCount> m_enabled{};
    std::array<bool, kDesignerCommandCount> m_down{};
    FontBoxState m_fontBox;
    QString m_infoText;

    bool m_datafieldWindowShown = false;
    QStringList m_datafieldLines;
    QList<TField *> m_datafieldFields;
};

/*
 * Keeps the designer's options, undo history, modified flag and the reactions to a new selection.
 * SetModified(true) belongs before a change, since it snapshots the whole report; a change group
 * replaces these snapshots by one taken when it opens. Undo and Redo exchange the present report
 * for a stored one and finish in afterRebuild. Commands come in through RunCommand, while their
 * enabled and pressed states travel the other way, from UpdateCommandStates and ShowFontState
 * through commandStatesChanged to the buttons, the menus and the views.
 */
#include "qrepdesigner.h"

#include "componentclipboard.h"
#include "elementinfo.h"

#include "reportfile/componentnames.h"
#include "reportfile/messagecatalogue.h"
#include "reportfile/reportdefinition.h"

#include "core/font.h"
#include "core/propertyaccess.h"
#include "core/stringlist.h"
#include "data/dataset.h"
#include "elements/databasesettings.h"
#include "engine/bands.h"
#include "platform/userinteraction.h"

#include <QBuffer>

#include <new>
#include <utility>

namespace {

// Blank lines must go because an empty list means no restriction: a dataset list holding just a
// blank line would be taken for a filter that no named dataset passes. A null source gives an
// empty list.
void copyWithoutBlanks(TStringList *target, const TStringList *source)
{
    target->clear();
    if (source)
        target->assign(source);
    // Runs from the end so that a removal does not shift the entries still to be looked at.
    for (int i = target->count() - 1; i >= 0; --i)
        if (TrimSpaces(target->at(i)).isEmpty())
            target->removeAt(i);
}

} // namespace

TQRepDesigner::TQRepDesigner(Component *owner)
    : TQRDLoader(owner),
      m_availableDatasetNames(new TStringList(this)),
      m_availableDatabaseNames(new TStringList(this)),
      m_availableTableNames(new TStringList(this)),
      m_bandNameFont(new TFont(this)),
      m_fieldDisplayLabels(new TStringList(this)),
      m_indexDisplayLabels(new TStringList(this)),
      m_sqlSettings(new TQRDatabaseSettings(this, this)),
      m_speedButtons(new TQRSpeedButtons(this)),
      m_menuItems(new TQRMenuItems(this)),
      m_handle(new TStretch_Handle(this))
{
    m_bandNameFont->setName(QStringLiteral("MS Sans Serif"));
    m_bandNameFont->setColor(Colors::clSilver);
    m_bandNameFont->setHeight(20);
    m_sqlSettings->setDelimiterType(TQRDatabaseSettings::delSingleQuotes);
    m_down[size_t(DesignerCommand::NormalDesign)] = true;
}

TQRepDesigner::~TQRepDesigner() = default;

// ---- Properties ------------------------------------------------------------------------

void TQRepDesigner::SetAvailableDatasetNames(TStringList *names)
{
    copyWithoutBlanks(m_availableDatasetNames, names);
}

void TQRepDesigner::SetAvailableDatabaseNames(TStringList *names)
{
    copyWithoutBlanks(m_availableDatabaseNames, names);
}

void TQRepDesigner::SetAvailableTableNames(TStringList *names)
{
    copyWithoutBlanks(m_availableTableNames, names);
}

void TQRepDesigner::SetBandNameFont(TFont *font)
{
    if (font)
        m_bandNameFont->assign(font);
    if (m_showBandNames)
        repaintBands();
}

void TQRepDesigner::setDatafieldsSorted(bool on)
{
    m_datafieldsSorted = on;
}

void TQRepDesigner::SetFieldDisplayLabels(TStringList *lines)
{
    // Null empties the labels, whereas SetBandNameFont keeps its font when given null.
    m_fieldDisplayLabels->clear();
    if (lines)
        m_fieldDisplayLabels->assign(lines);
}

void TQRepDesigner::SetIndexDisplayLabels(TStringList *lines)
{
    m_indexDisplayLabels->clear();
    if (lines)
        m_indexDisplayLabels->assign(lines);
}

void TQRepDesigner::SetMinElementWidth(int v)
{
    // Smaller values are ignored and the former minimum stays, so 5 is the least that can be set;
    // the height follows the same rule.
    if (v > 4)
        m_minElementWidth = quint16(v);
}

void TQRepDesigner::SetMinElementHeight(int v)
{
    if (v > 4)
        m_minElementHeight = quint16(v);
}

void TQRepDesigner::SetShowBandNames(bool on)
{
    m_showBandNames = on;
    if (on)
        repaintBands();
}

void TQRepDesigner::SetShowDatafieldListbox(bool on)
{
    // A refresh walks through the data sources and their fields, so it is skipped when the switch
    // does not change.
    if (on == m_showDatafieldListbox)
        return;
    m_showDatafieldListbox = on;
    RefreshDatafieldWindow();
}

void TQRepDesigner::setSQLSettings(TQRDatabaseSettings *settings)
{
    if (settings)
        m_sqlSettings->assign(settings);
}

void TQRepDesigner::setUndoEnabled(bool on)
{
    m_undoEnabled = on;
    // Changes made while undo is off are not recorded. Keeping the older snapshots would let a
    // later Undo take back those changes as well.
    if (!on)
        m_undo.clear();
    UpdateCommandStates();
}

void TQRepDesigner::setUndoLevels(int levels)
{
    m_undo.setDepth(levels);
    UpdateCommandStates();
}

void TQRepDesigner::repaintBands()
{
    // Bands repaint from their change announcements; a caption font is a view matter, so
    // the views are told through the command-state event.
    commandStatesChanged();
}

void TQRepDesigner::showDatafield(TField *field, bool &show) const
{
    OnShowDatafield(field, show);
}

// ---- Design state and modified flag ------------------------------------------------------

void TQRepDesigner::SetDesignState(int state)
{
    // An unchanged state sends no event. This lets finishInsert and insertBand both ask for Normal
    // while the host hears of it once.
    if (state == m_designState)
        return;
    m_designState = state;
    OnDesignStateChanged(this, state);
    if (state == DesignState::Normal)
        setDown(DesignerCommand::NormalDesign, true);
    commandStatesChanged();
}

void TQRepDesigner::BeginChangeGroup()
{
    // Groups may be nested; the outermost one sets the scope. With a dialog that opens another,
    // the count goes 1, 2, 1, 0 and a single step results.
    if (m_changeGroups++ > 0)
        return;
    m_groupRecorded = false;
    m_groupBefore.clear();
    // Taken now, before the first change, because later the earlier state is gone. If writing
    // fails or undo is off, the snapshot stays empty and SetModified records nothing for this
    // group.
    if (m_undoEnabled && !writeSnapshot(m_groupBefore))
        m_groupBefore.clear();
}

void TQRepDesigner::EndChangeGroup()
{
    // The count is tested before it is lowered, so an extra call cannot take it below zero.
    if (m_changeGroups > 0 && --m_changeGroups == 0)
        m_groupBefore.clear();
}

void TQRepDesigner::SetModified(bool value)
{
    // Within a group the first change records the opening snapshot and later ones add nothing:
    // three changes make one step, and a group without changes leaves none. While a snapshot is
    // being read back, m_restoring keeps the history untouched.
    if (value && m_undoEnabled && !m_restoring && m_changeGroups > 0) {
        if (!std::exchange(m_groupRecorded, true) && !m_groupBefore.isEmpty())
            m_undo.record(m_groupBefore);
    } else if (value && m_undoEnabled && !m_restoring) {
        QByteArray snapshot;
        if (writeSnapshot(snapshot)) {
            m_undo.record(snapshot);
        } else {
            // The change goes ahead; the user must know it cannot be taken back.
            userInteraction().message(
                UserInteraction::Kind::Warning,
                RuntimeText(catalogue(), QStringLiteral("UndoUnavailable"),
                            QStringLiteral("There is not enough memory to record this change: it cannot be undone.")));
        }
    }
    const bool changed = m_modified != value;
    m_modified = value;
    // True refreshes the commands even if the flag was already set, because a step may just have
    // been recorded and Undo become possible. False matters only when it changes something.
    if (value || changed)
        UpdateCommandStates();
}

// Writes the whole report into bytes. False means there is no usable snapshot, and the callers
// decide whether to go on without one. A writer set in m_snapshotWriter takes the place of the
// normal one.
bool TQRepDesigner::writeSnapshot(QByteArray &bytes)
{
    try {
        if (m_snapshotWriter)
            return m_snapshotWriter(bytes);
        if (!report() || !owner())
            return false;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        // A snapshot is no save: the host's user data handler is not asked for it. It
        // holds the datasets too, so that Undo takes back a change made to them.
        m_writingSnapshot = true;
        const bool ok = WriteReportDefinition(buffer, this, true, report(), owner());
        m_writingSnapshot = false;
        // An empty result counts as a failure, since restoreSnapshot refuses empty bytes.
        return ok && !bytes.isEmpty();
    } catch (const std::bad_alloc &) {
        // Must be reset on this path too: left on, it would make userDataToSave return nothing at
        // the next real save.
        m_writingSnapshot = false;
        bytes.clear();
        return false;
    }
}

bool TQRepDesigner::restoreSnapshot(const QByteArray &bytes)
{
    if (!report() || !owner() || bytes.isEmpty())
        return false;
    // Done before reading, because the read replaces the elements that the handle refers to.
    m_handle->ClearSelection();
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    // Keeps a SetModified(true) during the read from recording a step of its own.
    m_restoring = true;
    const bool ok = ReadReportDefinition(buffer, this, true, fileName(), report(), owner());
    m_restoring = false;
    // The datasets are part of the snapshot and may be new objects after the read, so the
    // forwarder is installed again.
    for (Component *c : owner()->components())
        if (auto *dataSet = qobject_cast<TDataSet *>(c))
            installCalcFieldsForwarder(dataSet);
    return ok;
}

void TQRepDesigner::reportAttached()
{
    m_bandStacking.watch(report());
    m_autoSizeKeeping.watch(report());
}

void TQRepDesigner::afterRebuild()
{
    // This is the common end of a load, a new report, Undo and Redo, and expects the report in its
    // new state. The selection is cleared after the host has been told, so it ends up empty even
    // if a handler selected something.
    m_autoSizeKeeping.resizeAll();
    m_bandStacking.restack();
    OnReportRebuilt(this);
    m_handle->ClearSelectionAndNotify();
}

void TQRepDesigner::Undo()
{
    if (!canUndo())
        return;
    // The report as it is now is what Redo brings back; with one level there is no Redo,
    // and when it cannot be written there is nothing to redo either.
    QByteArray current;
    if (m_undo.depth() > 1 && !writeSnapshot(current))
        current.clear();
    // If the report was A and is now B, this hands B over for Redo and brings A back. An empty
    // current means that there is nothing to redo.
    restoreSnapshot(m_undo.takeUndo(current));
    // The report now differs from the file it came from, even right after a save.
    m_modified = true;
    afterRebuild();
}

void TQRepDesigner::Redo()
{
    if (!canRedo())
        return;
    QByteArray current;
    // Undo goes on without a snapshot of the present state, but Redo stops here, because the step
    // could not be undone afterwards.
    if (!writeSnapshot(current)) {
        userInteraction().message(
            UserInteraction::Kind::Warning,
            RuntimeText(catalogue(), QStringLiteral("UndoUnavailable"),
                        QStringLiteral("There is not enough memory to record this change: it cannot be undone.")));
        return;
    }
    restoreSnapshot(m_undo.takeRedo(current));
    // Set directly, as in Undo: SetModified(true) would record one more snapshot and disturb the
    // history just stepped through.
    m_modified = true;
    afterRebuild();
}

// ---- Selection ---------------------------------------------------------------------------

void TQRepDesigner::SelectComponent(bool exclusive, TQRModelObject *component)
{
    // Exclusive with a null component empties the selection, and the font boxes then show the
    // report's font. The component is added before ShowFontState is called, since that method goes
    // by the number of selected elements.
    if (exclusive)
        m_handle->ClearSelection();
    if (component)
        m_handle->AddToSelection(component);
    UpdateCommandStates();
    ShowInfo();
    if (component && HasProperty(component, QStringLiteral("Font")))
        ShowFontState(GetFontProperty(component));
    else if (!component && report())
        ShowFontState(report()->font());
}

void TQRepDesigner::RefreshSelection()
{
    m_handle->RecomputeBounds();
}

// ---- Controls ----------------------------------------------------------------------------

// The commands whose enabled state the designer decides; the others (font styles, the
// normal design button, Redo's own entry) are left as the window made them.
static const DesignerCommand kManagedCommands[] = {
    DesignerCommand::Undo, DesignerCommand::CopyToClipboard, DesignerCommand::CutToClipboard,
    DesignerCommand::PasteFromClipboard, DesignerCommand::Delete, DesignerCommand::SendToBack,
    DesignerCommand::BringToFront, DesignerCommand::AlignParentCenterHorizontal,
    DesignerCommand::AlignParentCenterVertical, DesignerCommand::TextLeftAlign, DesignerCommand::TextRightAlign,
    DesignerCommand::TextCenter, DesignerCommand::AlignLeft, DesignerCommand::AlignRight, DesignerCommand::AlignTop,
    DesignerCommand::AlignBottom, DesignerCommand::AlignCenterHorizontal, DesignerCommand::AlignCenterVertical,
    DesignerCommand::AlignEqualSpaceHorizontal, DesignerCommand::AlignEqualSpaceVertical};
// The commands whose pressed state is passed on to buttons and menu entries. A new command that
// can stay down has to be listed here, or its controls would not follow toggleDown.
static const DesignerCommand kToggles[] = {DesignerCommand::TextLeftAlign, DesignerCommand::TextRightAlign,
                                           DesignerCommand::TextCenter,    DesignerCommand::FontBold,
                                           DesignerCommand::FontItalic,    DesignerCommand::FontUnderline,
                                           DesignerCommand::NormalDesign};

void TQRepDesigner::commandStatesChanged()
{
    // The casts give both pointers the common type that the braced list needs. The event follows
    // the loop, so its handlers find the buttons and menu entries up to date.
    for (CommandBindings *bindings : {static_cast<CommandBindings *>(m_speedButtons),
                                      static_cast<CommandBindings *>(m_menuItems)}) {
        for (DesignerCommand c : kManagedCommands)
            bindings->setCommandEnabled(c, commandEnabled(c));
        for (DesignerCommand c : kToggles)
            bindings->setCommandDown(c, toggleDown(c));
    }
    OnCommandStatesChanged(this);
}

void TQRepDesigner::RunCommand(DesignerCommand command, bool down)
{
    using C = DesignerCommand;
    switch (command) {
    case C::None: break;
    case C::Undo: Undo(); break;
    case C::TextLeftAlign: setDown(command, down); TextAlignLeft(); break;
    case C::TextRightAlign: setDown(command, down); TextAlignRight(); break;
    case C::TextCenter: setDown(command, down); TextAlignCenter(); break;
    case C::CopyToClipboard: CopyToClipboard(); break;
    case C::CutToClipboard: CutToClipboard(); break;
    case C::PasteFromClipboard: PasteFromClipboard(); break;
    case C::Delete: DeleteSelection(); break;
    // The new stacking order can affect the handle, so its bounds are computed again after the
    // move.
    case C::SendToBack: SendToBack(); RefreshSelection(); break;
    case C::BringToFront: BringToFront(); RefreshSelection(); break;
    case C::AlignLeft: AlignLeft(); break;
    case C::AlignRight: AlignRight(); break;
    case C::AlignTop: AlignTop(); break;
    case C::AlignBottom: AlignBottom(); break;
    case C::AlignCenterHorizontal: CenterHorizontal(); break;
    case C::AlignCenterVertical: CenterVertical(); break;
    case C::AlignParentCenterHorizontal: ParentCenterHorizontal(); break;
    case C::AlignParentCenterVertical: ParentCenterVertical(); break;
    case C::AlignEqualSpaceHorizontal: EqualSpaceHorizontal(); break;
    case C::AlignEqualSpaceVertical: EqualSpaceVertical(); break;
    // The arguments stand for bold, underline and italic in that order: 1 sets a style, −1 removes
    // it and 0 leaves it. Releasing the italic button therefore calls SetFontStyle(0, 0, -1).
    case C::FontBold: setDown(command, down); SetFontStyle(down ? 1 : -1, 0, 0); break;
    case C::FontItalic: setDown(command, down); SetFontStyle(0, 0, down ? 1 : -1); break;
    case C::FontUnderline: setDown(command, down); SetFontStyle(0, down ? 1 : -1, 0); break;
    case C::NormalDesign: SetDesignState(DesignState::Normal); break;
    }
}

void TQRepDesigner::UpdateCommandStates()
{
    const int n = m_handle->count();
    using C = DesignerCommand;
    // The limits follow from what a command needs: one element to act on, two to align with each
    // other, three to even out the space between them. With two selected, aligning is enabled and
    // equal spacing is not. Paste is missing because it does not depend on the selection.
    for (C c : {C::CopyToClipboard, C::CutToClipboard, C::Delete, C::SendToBack, C::BringToFront, C::AlignParentCenterHorizontal,
                C::AlignParentCenterVertical, C::TextLeftAlign, C::TextRightAlign, C::TextCenter})
        setControlEnabled(c, n >= 1);
    for (C c : {C::AlignLeft, C::AlignRight, C::AlignTop, C::AlignBottom, C::AlignCenterHorizontal, C::AlignCenterVertical})
        setControlEnabled(c, n >= 2);
    for (C c : {C::AlignEqualSpaceHorizontal, C::AlignEqualSpaceVertical})
        setControlEnabled(c, n >= 3);
    setControlEnabled(C::Undo, canUndo());
    OnSelectionChanged(this, n);
    commandStatesChanged();
}

void TQRepDesigner::ConnectControls()
{
    const DesignerCommandHandler handler = [this](DesignerCommand command, bool down) { RunCommand(command, down); };
    m_speedButtons->attach(handler);
    m_menuItems->attach(handler);
    // UpdateCommandStates does not set Paste, so its first state is taken from the clipboard here.
    setControlEnabled(DesignerCommand::PasteFromClipboard, ComponentClipboard::canPaste());
    UpdateCommandStates();
}

void TQRepDesigner::ShowInfo()
{
    QString info;
    if (m_handle->count() == 1) {
        TQRModelObject *element = m_handle->first();
        info = DescribeElement(element, catalogue());
        // The host receives the text by reference and may replace it; the limit of 255 characters
        // is applied afterwards and so holds for its text too.
        OnShowInfo(element, info);
    } else {
        // With none or several selected the host is still called, with null, so that it can clear
        // its own display. Whatever it writes into the text is dropped.
        OnShowInfo(nullptr, info);
        info.clear();
    }
    m_infoText = info.left(255);
    commandStatesChanged();
}

QString TQRepDesigner::SelectionHint() const
{
    if (m_handle->count() != 1)
        return QString();
    // A hint set on the handle takes precedence over the description of the element.
    if (!m_handle->hint().isEmpty())
        return m_handle->hint();
    return DescribeElementKind(m_handle->first(), catalogue());
}

void TQRepDesigner::ReportRefusal(const QString &key, const TQRModelObject *element)
{
    // The key doubles as the fallback text, so the host gets something to show even when the
    // catalogue has no entry for it.
    if (element)
        OnRefused(this, MessageCatalogue::format(RuntimeText(catalogue(), key, key), element->name()));
}

void TQRepDesigner::ShowFontState(const TFont *font)
{
    if (!font)
        return;
    const QString size = QString::number(font->size());
    const Vcl::TFontStyles style = font->style();
    // Narrows what is shown as elements join the selection: a value that differs goes blank and
    // stays blank, and a style missing in one element releases its button. With Arial 10 shown,
    // adding an element in Arial 12 keeps the name and blanks the size. A style the earlier
    // elements lack is not pressed by a later one.
    if (m_handle->count() > 1) {
        ShowInfo();
        if (m_fontBox.name != font->name())
            m_fontBox.name.clear();
        if (m_fontBox.size != size)
            m_fontBox.size.clear();
        if (!style.testFlag(Vcl::fsBold))
            setDown(DesignerCommand::FontBold, false);
        if (!style.testFlag(Vcl::fsItalic))
            setDown(DesignerCommand::FontItalic, false);
        if (!style.testFlag(Vcl::fsUnderline))
            setDown(DesignerCommand::FontUnderline, false);
    } else {
        // A single element, or the report, sets the boxes and buttons outright. These values are
        // what later additions are compared with.
        m_fontBox.name = font->name();
        m_fontBox.size = size;
        setDown(DesignerCommand::FontBold, style.testFlag(Vcl::fsBold));
        setDown(DesignerCommand::FontItalic, style.testFlag(Vcl::fsItalic));
        setDown(DesignerCommand::FontUnderline, style.testFlag(Vcl::fsUnderline));
    }
    commandStatesChanged();
}

bool TQRepDesigner::EditProperties(Component *component)
{
    if (!component)
        return false;
    // Stays false unless the handler says otherwise, and finishInsert takes false as the sign to
    // delete a freshly inserted element.
    bool result = false;
    OnEditProperties(this, component, result);
    if (result) {
        if (HasProperty(component, QStringLiteral("Font")))
            ShowFontState(GetFontProperty(component));
        // The edit may have moved or resized the element, so the handle is fitted around it again.
        RefreshSelection();
    }
    return result;
}

void TQRepDesigner::notification(Component *component, Operation operation)
{
    TQRDLoader::notification(component, operation);
    // While the form goes, its elements go with it: nobody is to be told.
    if (owner() && owner()->hasState(Component::Destroying))
        return;
    // An element can be removed by code that knows nothing of the selection. Taking it out here
    // keeps the handle from holding a pointer to a deleted object.
    if (operation == Operation::Remove)
        if (auto *object = qobject_cast<TQRModelObject *>(component))
            if (m_handle->contains(object))
                m_handle->RemoveFromSelection(object);
}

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

namespace {

void copyWithoutBlanks(TStringList *target, const TStringList *source)
{
    target->clear();
    if (source)
        target->assign(source);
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
      m_handle(new TStretch_Handle(this))
{
    m_bandNameFont->setName(QStringLiteral("MS Sans Serif"));
    m_bandNameFont->setColor(Colors::clSilver);
    m_bandNameFont->setHeight(20);
    m_sqlSettings->setDelimiterType(TQRDatabaseSettings::delSingleQuotes);
    m_down[size_t(DesignerToggle::NormalDesign)] = true;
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
    if (state == m_designState)
        return;
    m_designState = state;
    OnDesignStateChanged(this, state);
    if (state == DesignState::Normal)
        setDown(DesignerToggle::NormalDesign, true);
    commandStatesChanged();
}

void TQRepDesigner::SetModified(bool value)
{
    if (value && m_undoEnabled && !m_restoring) {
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
    if (value || changed)
        UpdateCommandStates();
}

bool TQRepDesigner::writeSnapshot(QByteArray &bytes)
{
    try {
        if (m_snapshotWriter)
            return m_snapshotWriter(bytes);
        if (!report() || !owner())
            return false;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        return WriteReportDefinition(buffer, this, false, report(), owner()) && !bytes.isEmpty();
    } catch (const std::bad_alloc &) {
        bytes.clear();
        return false;
    }
}

bool TQRepDesigner::restoreSnapshot(const QByteArray &bytes)
{
    if (!report() || !owner() || bytes.isEmpty())
        return false;
    m_handle->ClearSelection();
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    m_restoring = true;
    const bool ok = ReadReportDefinition(buffer, this, false, fileName(), report(), owner());
    m_restoring = false;
    // Datasets are not part of a snapshot; they keep their place and get the
    // calculated-field handler again.
    for (Component *c : owner()->components())
        if (auto *dataSet = qobject_cast<TDataSet *>(c))
            installCalcFieldsForwarder(dataSet);
    return ok;
}

void TQRepDesigner::afterRebuild()
{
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
    if (!writeSnapshot(current)) {
        userInteraction().message(
            UserInteraction::Kind::Warning,
            RuntimeText(catalogue(), QStringLiteral("UndoUnavailable"),
                        QStringLiteral("There is not enough memory to record this change: it cannot be undone.")));
        return;
    }
    restoreSnapshot(m_undo.takeRedo(current));
    m_modified = true;
    afterRebuild();
}

// ---- Selection ---------------------------------------------------------------------------

void TQRepDesigner::SelectComponent(bool exclusive, TQRModelObject *component)
{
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

void TQRepDesigner::commandStatesChanged()
{
    OnCommandStatesChanged(this);
}

void TQRepDesigner::setToggleDown(DesignerToggle toggle, bool down)
{
    setDown(toggle, down);
}

void TQRepDesigner::UpdateCommandStates()
{
    const int n = m_handle->count();
    using C = DesignerCommand;
    for (C c : {C::Copy, C::Cut, C::Delete, C::SendToBack, C::BringToFront, C::ParentCenterHorizontal,
                C::ParentCenterVertical, C::TextAlignLeft, C::TextAlignRight, C::TextAlignCenter})
        setControlEnabled(c, n >= 1);
    for (C c : {C::AlignLeft, C::AlignRight, C::AlignTop, C::AlignBottom, C::CenterHorizontal, C::CenterVertical})
        setControlEnabled(c, n >= 2);
    for (C c : {C::EqualSpaceHorizontal, C::EqualSpaceVertical})
        setControlEnabled(c, n >= 3);
    setControlEnabled(C::Undo, canUndo());
    setControlEnabled(C::Redo, canRedo());
    OnSelectionChanged(this, n);
    commandStatesChanged();
}

void TQRepDesigner::ConnectControls()
{
    setControlEnabled(DesignerCommand::Paste, ComponentClipboard::canPaste());
    UpdateCommandStates();
}

void TQRepDesigner::ShowInfo()
{
    QString info;
    if (m_handle->count() == 1) {
        TQRModelObject *element = m_handle->first();
        info = DescribeElement(element, catalogue());
        OnShowInfo(element, info);
    } else {
        OnShowInfo(nullptr, info);
        info.clear();
    }
    m_infoText = info.left(255);
    commandStatesChanged();
}

void TQRepDesigner::ShowFontState(const TFont *font)
{
    if (!font)
        return;
    const QString size = QString::number(font->size());
    const Vcl::TFontStyles style = font->style();
    if (m_handle->count() > 1) {
        ShowInfo();
        if (m_fontBox.name != font->name())
            m_fontBox.name.clear();
        if (m_fontBox.size != size)
            m_fontBox.size.clear();
        if (!style.testFlag(Vcl::fsBold))
            setDown(DesignerToggle::FontBold, false);
        if (!style.testFlag(Vcl::fsItalic))
            setDown(DesignerToggle::FontItalic, false);
        if (!style.testFlag(Vcl::fsUnderline))
            setDown(DesignerToggle::FontUnderline, false);
    } else {
        m_fontBox.name = font->name();
        m_fontBox.size = size;
        setDown(DesignerToggle::FontBold, style.testFlag(Vcl::fsBold));
        setDown(DesignerToggle::FontItalic, style.testFlag(Vcl::fsItalic));
        setDown(DesignerToggle::FontUnderline, style.testFlag(Vcl::fsUnderline));
    }
    commandStatesChanged();
}

bool TQRepDesigner::EditProperties(Component *component)
{
    if (!component)
        return false;
    bool result = false;
    OnEditProperties(this, component, result);
    if (result) {
        if (HasProperty(component, QStringLiteral("Font")))
            ShowFontState(GetFontProperty(component));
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
    if (operation == Operation::Remove)
        if (auto *object = qobject_cast<TQRModelObject *>(component))
            if (m_handle->contains(object))
                m_handle->RemoveFromSelection(object);
}

// The designer window on the designer engine: its menu entries and buttons bound to the
// engine's commands, and the engine's events driving the window.
#include "reportdesignerform.h"

#include "designerreport.h"

#include "designer/engine/qrepdesigner.h"
#include "designer/surface/designsurface.h"
#include "elements/designquickreport.h"
#include "core/propertyaccess.h"
#include "core/vcl.h"

#include <QAction>
#include <QActionGroup>
#include <QComboBox>

#include <string_view>

namespace {

struct Binding {
    const char *reference;   // the engine's reference name
    const char *action;      // the window's control
};

// The tool bar's buttons share these entries' actions, so one binding serves both.
const Binding kMenuBindings[] = {
    {"Undo", "UndoMI"},
    {"CopyToClipboard", "CopyMI"},
    {"CutToClipboard", "CutMI"},
    {"PasteFromClipboard", "PasteMI"},
    {"Delete", "DeleteMI"},
    {"SendToBack", "SendtobackMI"},
    {"BringToFront", "Bringtofront1"},
    {"AlignLeft", "AlignLeftMI"},
    {"AlignRight", "AlignRightMI"},
    {"AlignTop", "AlignTopMI"},
    {"AlignBottom", "AlignBottomMI"},
    {"CenterHorizontal", "AlignCenterHorizontalMI"},
    {"CenterVertical", "AlignCenterVerticalMI"},
    {"ParentCenterHorizontal", "AlignCenterBandHorizontalMI"},
    {"ParentCenterVertical", "AlignCenterBandVerticalMI"},
    {"EqualSpaceHorizontal", "AlignEqualHorizontalMI"},
    {"EqualSpaceVertical", "AlignEqualVerticalMI"},
};

// The buttons without a menu entry. The palette follows the engine's insert tool through
// OnDesignStateChanged instead: the engine keeps "NormalDesign" down while another tool
// is chosen, which would take the palette's choice back at every change.
const Binding kButtonBindings[] = {
    {"TextLeftAlign", "TextLeftAlignButtonAction"},
    {"TextRightAlign", "TextRightAlignButtonAction"},
    {"TextCenter", "TextCenterAlignButtonAction"},
    {"FontBold", "BoldSpeedButtonAction"},
    {"FontItalic", "ItalicSpeedButtonAction"},
    {"FontUnderline", "UnderlineSpeedButtonAction"},
};

} // namespace

void TReportDesignerForm::bindEngine()
{
    TQRepDesigner *engine = designer();
    for (const Binding &b : kMenuBindings)
        engine->menuItems()->setReference(QString::fromLatin1(b.reference), m_actions.value(QString::fromLatin1(b.action)));
    for (const Binding &b : kButtonBindings)
        engine->speedButtons()->setReference(QString::fromLatin1(b.reference),
                                             m_actions.value(QString::fromLatin1(b.action)));
    engine->ConnectControls();

    engine->OnCommandStatesChanged.setHandler([this](TQRepDesigner *) { commandStatesChanged(); });
    engine->OnDesignStateChanged.setHandler([this](TQRepDesigner *, int state) {
        for (QAction *button : m_palette->actions())
            if (button->data().toInt() == state)
                button->setChecked(true);
    });
    engine->OnSelectionChanged.setHandler([this](TQRepDesigner *, int) { selectionChanged(); });
    // The information comes after every change of the selection or of its place: the status
    // line then shows the element where it is now, and nothing once none is selected.
    engine->OnShowInfo.setHandler([this](Component *component, QString &info) {
        showStatus(component ? info : QString());
        showElementInfo();
    });
    engine->OnRefused.setHandler([this](TQRepDesigner *, const QString &text) { showStatus(text); });
    engine->OnReportRebuilt.setHandler([this](TQRepDesigner *) {
        m_surface->adjustSize();
        updateTitle();
    });
    engine->OnEditProperties.setHandler(
        [this](TQRepDesigner *, Component *component, bool &confirmed) { editElementProperties(component, confirmed); });
    engine->OnEditScript.setHandler([this](TQRepDesigner *, Component *band) {
        // The engine marked the report modified before asking.
        runDialog(DesignerDialogs::Dialog::ScriptEditor, band);
    });
    commandStatesChanged();
}

void TReportDesignerForm::commandStatesChanged()
{
    const TQRepDesigner *engine = designer();
    updateTitle();
    m_actions["RedoMI"]->setEnabled(engine->canRedo());
    const FontBoxState font = engine->fontBoxState();
    const bool filling = std::exchange(m_filling, true);
    // A blank box stands for "the selected elements differ". A font this computer lacks
    // is still named, so the user sees what the report asks for.
    int fontIndex = font.name.isEmpty() ? -1 : m_fontComboBox->findText(font.name);
    if (fontIndex < 0 && !font.name.isEmpty()) {
        m_fontComboBox->addItem(font.name);
        fontIndex = m_fontComboBox->count() - 1;
    }
    m_fontComboBox->setCurrentIndex(fontIndex);
    m_fontSizeComboBox->setCurrentText(font.size);
    m_filling = filling;
    showTextAlignment();
    if (engine->modified())
        scheduleRecovery();
}

void TReportDesignerForm::showTextAlignment()
{
    // The engine keeps the alignment buttons as they were last pressed; they show the
    // alignment of the one selected element instead, and none for any other selection.
    Component *element = m_document->selectionCount() == 1 ? m_document->selected() : nullptr;
    const bool aligned = element && HasProperty(element, QStringLiteral("Alignment"));
    const int alignment = aligned ? GetOrdProperty(element, QStringLiteral("Alignment")) : -1;
    const char *down = !aligned                          ? nullptr
        : alignment == int(Vcl::taCenter)                ? "TextCenterAlignButtonAction"
        : alignment == int(Vcl::taRightJustify)          ? "TextRightAlignButtonAction"
                                                         : "TextLeftAlignButtonAction";
    for (const char *name : {"TextLeftAlignButtonAction", "TextCenterAlignButtonAction", "TextRightAlignButtonAction"})
        m_actions[QString::fromLatin1(name)]->setChecked(down && std::string_view(name) == down);
}

void TReportDesignerForm::editElementProperties(Component *subject, bool &confirmed)
{
    const auto dialog = !subject || subject == m_document->report() ? DesignerDialogs::Dialog::ReportOptions
                                                                    : DesignerDialogs::Dialog::ElementProperties;
    // Without a dialog the element stays as it is: an insert must not be taken back
    // because the program has no properties dialog for it.
    confirmed = runDialog(dialog, subject) != DesignerDialogs::Outcome::Cancelled;
}

// The designer window's property panel, element box and status line: what they show
// follows the selection; what the user changes in them goes to the selected element as
// a modification of the report (so it can be undone and is never lost at closing).
#include "reportdesignerform.h"

#include "designerreport.h"
#include "propertypanelcontent.h"

#include "designer/engine/qrepdesigner.h"
#include "designer/surface/designsurface.h"

#include "core/font.h"
#include "core/form.h"
#include "core/propertyaccess.h"
#include "data/dataset.h"
#include "data/field.h"
#include "elements/designquickreport.h"
#include "engine/labels.h"
#include "engine/printable.h"
#include "platform/userinteraction.h"
#include "reportfile/fieldlists.h"
#include "reportfile/loader.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QToolBar>

namespace {

QString unitText(QR::TQRUnit unit)
{
    switch (unit) {
    case QR::MM: return QStringLiteral(" mm");
    case QR::Inches: return QStringLiteral(" Inches");
    case QR::Characters: return QStringLiteral(" Chars");
    default: return QString();
    }
}

} // namespace

void TReportDesignerForm::wirePropertyPanel()
{
    // The style and alignment buttons are the engine's (see bindEngine); the boxes and the
    // colour go through its font operations, which skip elements with "BlockEdit".
    connect(m_fontComboBox, &QComboBox::activated, this, [this](int index) {
        if (m_filling)
            return;
        const QString family = m_fontComboBox->itemText(index);
        showStatus(family);
        designer()->SetFontName(family);
    });
    connect(m_fontSizeComboBox, &QComboBox::activated, this, [this](int index) {
        const int size = m_fontSizeComboBox->itemText(index).toInt();
        if (!m_filling && size > 0)
            designer()->SetFontSize(size);
    });
    connect(m_actions["FontColorSpeedbuttonAction"], &QAction::triggered, this, &TReportDesignerForm::chooseFontColor);
    connect(m_actions["FrameSpeedButtonAction"], &QAction::triggered, this,
            [this] { runDialog(DesignerDialogs::Dialog::Frame, m_document->selected()); });
    connect(m_elementsComboBox, &QComboBox::activated, this, &TReportDesignerForm::elementBoxChosen);
    m_elementsComboBox->installEventFilter(this);
}

void TReportDesignerForm::selectionChanged()
{
    const int count = m_document->selectionCount();
    Component *element = count == 1 ? m_document->selected() : nullptr;
    for (const char *name : {"AlignMI", "CenterElementsMI", "EqualSpaceMI"})
        m_actions[QString::fromLatin1(name)]->setEnabled(count > 1);
    // One element is centred on its band as well as several.
    m_actions["CenterOnBandMI"]->setEnabled(count >= 1);
    // The engine reports the selection again after each change; while the user types in
    // the panel for the same element, the text being typed stays as it is.
    if (m_panelEditOpen && element && element == m_panelElement) {
        showElementInfo();
        return;
    }
    m_panelEditOpen = false;
    m_panelElement = element;
    fillPropertyPanel(element);
    showTextAlignment();
    if (count > 1) {
        const PropertyPanelContent many = PropertyPanelContentOfMany();
        m_typeLabel->setText(many.typeKey);
    }
    showElementInfo();
}

void TReportDesignerForm::fillPropertyPanel(Component *element)
{
    m_filling = true;
    const PropertyPanelContent content = PropertyPanelContentOf(element);
    m_panelKind = int(content.kind);
    m_typeLabel->setText(content.typeKey.isEmpty() ? QString() : catalogueText(content.typeKey));
    m_actions["AllEditAction"]->setVisible(content.editor == PropertyPanelContent::Editor::Text);
    m_actions["AllComboBoxAction"]->setVisible(content.editor == PropertyPanelContent::Editor::List);
    m_allEdit->setText(content.text);
    m_allEdit->setEnabled(content.enabled);
    m_allComboBox->setEnabled(content.enabled);
    m_allComboBox->clear();
    m_panelFieldNames.clear();
    if (content.fieldList) {
        const auto *dataSet = qobject_cast<TDataSet *>(GetObjectProperty(element, QStringLiteral("DataSet")));
        if (dataSet) {
            const FieldChoice choice = FieldComboContent(*m_document->loader(), dataSet,
                                                         GetStrProperty(element, QStringLiteral("DataField")));
            for (const FieldListItem &item : choice.items) {
                m_allComboBox->addItem(item.text);
                m_panelFieldNames << (item.field ? item.field->fieldName() : item.text);
            }
            m_allComboBox->setCurrentIndex(choice.selected);
        }
        if (m_allComboBox->currentIndex() < 0 && m_allComboBox->count() > 0)
            m_allComboBox->setCurrentIndex(0);
    } else {
        for (const QString &key : content.itemKeys)
            m_allComboBox->addItem(catalogueText(key));
        m_allComboBox->setCurrentIndex(content.selected);
    }
    // The font boxes and the style and alignment buttons follow the engine's state.
    m_filling = false;
}

void TReportDesignerForm::propertyTextEdited(const QString &text)
{
    Component *element = m_document->selected();
    if (m_filling || !element || !m_allEdit->isEnabled() || GetBoolProperty(element, QStringLiteral("BlockEdit")))
        return;
    // One edit in the panel is one change: the undo snapshot is taken at its first key.
    if (!m_panelEditOpen) {
        m_panelEditOpen = true;
        m_document->setModified(true);
    }
    if (ApplyPropertyPanelText(element, text))
        m_surface->update();
}

void TReportDesignerForm::propertyChoiceMade(int index)
{
    Component *element = m_document->selected();
    if (m_filling || !element || index < 0 || GetBoolProperty(element, QStringLiteral("BlockEdit")))
        return;
    const auto kind = PropertyPanelContent::Kind(m_panelKind);
    m_document->setModified(true);
    if (kind == PropertyPanelContent::Kind::DataField || kind == PropertyPanelContent::Kind::DataImage
        || kind == PropertyPanelContent::Kind::DataRichText) {
        const QString fieldName = m_panelFieldNames.value(index);
        SetStrProperty(element, QStringLiteral("DataField"), fieldName);
        if (kind == PropertyPanelContent::Kind::DataField)
            SetStrProperty(element, QStringLiteral("Caption"), m_allComboBox->itemText(index));
    } else {
        ApplyPropertyPanelChoice(element, kind, index);
    }
    m_document->select(element);
}

void TReportDesignerForm::chooseFontColor()
{
    // The colour offered first: the selection's text colour, a shape's line colour, or with
    // nothing selected the report's font colour (which the command then changes).
    Component *element = m_document->selected();
    TColor current = Colors::clBlack;
    if (TFont *font = element ? GetFontProperty(element) : m_document->report()->font())
        current = font->color();
    else if (QObject *pen = element ? GetObjectProperty(element, QStringLiteral("Pen")) : nullptr)
        current = TColor(GetOrdProperty(pen, QStringLiteral("Color")));
    if (const auto color = userInteraction().chooseColor(current))
        designer()->SetFontColor(*color);
}

void TReportDesignerForm::showElementInfo()
{
    Component *element = m_document->selectionCount() == 1 ? m_document->selected() : nullptr;
    m_elementsComboBox->clear();
    if (!element) {
        m_xPosLabel->clear();
        m_yPosLabel->clear();
        return;
    }
    if (!element->name().isEmpty()) {
        m_elementsComboBox->addItem(element->name());
        m_elementsComboBox->setCurrentIndex(0);
    }
    auto *printable = qobject_cast<TQRPrintable *>(element);
    m_slashLabel->setVisible(printable != nullptr);
    if (!printable) {
        m_xPosLabel->clear();
        m_yPosLabel->clear();
        return;
    }
    const QString unit = unitText(printable->units());
    m_xPosLabel->setText(QStringLiteral("%1 (%2%3)").arg(printable->left()).arg(printable->size()->left(), 0, 'f', 2).arg(unit));
    m_yPosLabel->setText(QStringLiteral("%1 (%2%3)").arg(printable->top()).arg(printable->size()->top(), 0, 'f', 2).arg(unit));
}

void TReportDesignerForm::fillElementBox()
{
    const QString current = m_elementsComboBox->currentText();
    QStringList names;
    for (Component *c : m_document->form()->components())
        if (!c->name().isEmpty() && HasProperty(c, QStringLiteral("BlockDelete")))
            names << c->name();
    names.sort(Qt::CaseInsensitive);
    m_elementsComboBox->clear();
    m_elementsComboBox->addItems(names);
    m_elementsComboBox->setCurrentIndex(int(names.indexOf(current)));
}

void TReportDesignerForm::elementBoxChosen(int index)
{
    const QString name = m_elementsComboBox->itemText(index);
    if (Component *c = m_document->form()->findComponent(name))
        m_document->select(c);
}

bool TReportDesignerForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched->objectName() == QLatin1String("Panel2") && event->type() == QEvent::MouseButtonDblClick) {
        if (Component *element = m_document->selected())
            editProperties(element);
        return true;
    }
    if (event->type() == QEvent::MouseButtonPress && watched->parent() == m_elementPanel)
        m_paletteShift = static_cast<QMouseEvent *>(event)->modifiers().testFlag(Qt::ShiftModifier);
    if (watched == m_elementsComboBox && event->type() == QEvent::MouseButtonPress)
        fillElementBox();
    return QMainWindow::eventFilter(watched, event);
}

void TReportDesignerForm::editProperties(Component *subject)
{
    // An element goes through the engine, which honours "BlockEdit" and marks the change.
    if (auto *element = qobject_cast<TQRModelObject *>(subject); element && subject != m_document->report())
        designer()->EditElement(element);
    else
        runDialog(DesignerDialogs::Dialog::ReportOptions);
}

DesignerDialogs::Outcome TReportDesignerForm::runDialog(DesignerDialogs::Dialog dialog, Component *subject)
{
    DesignerDialogs *dialogs = designerDialogs();
    if (!dialogs || !dialogs->offers(dialog)) {
        showStatus(DesignerDialogs::displayName(dialog) + QStringLiteral(" is not available yet."));
        return DesignerDialogs::Outcome::NotAvailable;
    }
    // A dialog marks the report modified itself when its OK changes something, just
    // before it writes back, so that the report as it was becomes one undo step; marking
    // it here as well would make every dialog two steps, and a cancelled one a step.
    const auto outcome = dialogs->run({dialog, designer(), subject, this});
    if (outcome == DesignerDialogs::Outcome::Confirmed) {
        if (!m_document->isModified())
            m_document->setModified(true);
        designer()->RefreshSelection();
        selectionChanged();
        m_surface->adjustSize();
        m_surface->update();
    }
    if (outcome == DesignerDialogs::Outcome::NotAvailable)
        showStatus(DesignerDialogs::displayName(dialog) + QStringLiteral(" is not available yet."));
    return outcome;
}

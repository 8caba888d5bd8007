// The designer window's property panel, element box and status line: what they show
// follows the selection; what the user changes in them goes to the selected element as
// a modification of the report (so it can be undone and is never lost at closing).
#include "reportdesignerform.h"

#include "propertypanelcontent.h"
#include "reportdocument.h"
#include "reportpageview.h"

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
    connect(m_fontComboBox, &QComboBox::activated, this, [this](int index) {
        const QString family = m_fontComboBox->itemText(index);
        showStatus(family);
        applyToSelectedFont([&](TFont &font) { font.setName(family); });
    });
    connect(m_fontSizeComboBox, &QComboBox::activated, this, [this](int index) {
        const int size = m_fontSizeComboBox->itemText(index).toInt();
        if (size > 0)
            applyToSelectedFont([&](TFont &font) { font.setSize(size); });
    });
    struct StyleButton {
        const char *action;
        Vcl::TFontStyle style;
    };
    for (const StyleButton &b : {StyleButton{"BoldSpeedButtonAction", Vcl::fsBold},
                                 StyleButton{"ItalicSpeedButtonAction", Vcl::fsItalic},
                                 StyleButton{"UnderlineSpeedButtonAction", Vcl::fsUnderline}}) {
        QAction *a = m_actions[QString::fromLatin1(b.action)];
        const Vcl::TFontStyle style = b.style;
        connect(a, &QAction::triggered, this, [this, style](bool on) {
            applyToSelectedFont([&](TFont &font) { font.setStyle(font.style().setFlag(style, on)); });
        });
    }
    connect(m_actions["TextLeftAlignButtonAction"], &QAction::triggered, this, [this] { setTextAlignment(Vcl::taLeftJustify); });
    connect(m_actions["TextCenterAlignButtonAction"], &QAction::triggered, this, [this] { setTextAlignment(Vcl::taCenter); });
    connect(m_actions["TextRightAlignButtonAction"], &QAction::triggered, this, [this] { setTextAlignment(Vcl::taRightJustify); });
    connect(m_actions["FontColorSpeedbuttonAction"], &QAction::triggered, this, &TReportDesignerForm::chooseFontColor);
    connect(m_actions["FrameSpeedButtonAction"], &QAction::triggered, this,
            [this] { runDialog(DesignerDialogs::Dialog::Frame, m_document->selected()); });
    connect(m_elementsComboBox, &QComboBox::activated, this, &TReportDesignerForm::elementBoxChosen);
    m_elementsComboBox->installEventFilter(this);
}

void TReportDesignerForm::selectionChanged()
{
    const int count = m_document->selectionCount();
    m_panelEditOpen = false;
    for (const char *name : {"AlignMI", "CenterElementsMI", "CenterOnBandMI", "EqualSpaceMI"})
        m_actions[QString::fromLatin1(name)]->setEnabled(count > 1);
    for (const char *name : {"CutMI", "CopyMI", "DeleteMI", "SendtobackMI", "Bringtofront1"})
        m_actions[QString::fromLatin1(name)]->setEnabled(count > 0);
    fillPropertyPanel(count == 1 ? m_document->selected() : nullptr);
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
    const qint64 alignment = element && HasProperty(element, QStringLiteral("Alignment"))
        ? GetOrdProperty(element, QStringLiteral("Alignment"))
        : qint64(Vcl::taLeftJustify);
    m_actions["TextCenterAlignButtonAction"]->setChecked(alignment == Vcl::taCenter);
    m_actions["TextRightAlignButtonAction"]->setChecked(alignment == Vcl::taRightJustify);
    m_actions["TextLeftAlignButtonAction"]->setChecked(alignment != Vcl::taCenter && alignment != Vcl::taRightJustify);
    if (TFont *font = element ? GetFontProperty(element) : nullptr) {
        m_fontComboBox->setCurrentText(font->name());
        m_fontSizeComboBox->setCurrentText(QString::number(font->size()));
        m_actions["BoldSpeedButtonAction"]->setChecked(font->style().testFlag(Vcl::fsBold));
        m_actions["ItalicSpeedButtonAction"]->setChecked(font->style().testFlag(Vcl::fsItalic));
        m_actions["UnderlineSpeedButtonAction"]->setChecked(font->style().testFlag(Vcl::fsUnderline));
    }
    m_filling = false;
}

void TReportDesignerForm::propertyTextEdited(const QString &text)
{
    Component *element = m_document->selected();
    if (m_filling || !element || !m_allEdit->isEnabled())
        return;
    // One edit in the panel is one change: the undo snapshot is taken at its first key.
    if (!m_panelEditOpen) {
        m_document->setModified(true);
        m_panelEditOpen = true;
    }
    if (ApplyPropertyPanelText(element, text)) {
        m_document->setModified(true);
        m_pageView->update();
    }
}

void TReportDesignerForm::propertyChoiceMade(int index)
{
    Component *element = m_document->selected();
    if (m_filling || !element || index < 0)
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

void TReportDesignerForm::applyToSelectedFont(const std::function<void(TFont &)> &change)
{
    if (m_filling || m_document->selectionCount() == 0)
        return;
    m_document->setModified(true);
    for (const auto &element : m_document->selection()) {
        if (!element || GetBoolProperty(element, QStringLiteral("BlockChange")))
            continue;
        if (TFont *font = GetFontProperty(element))
            change(*font);
    }
    m_pageView->update();
}

void TReportDesignerForm::setTextAlignment(int alignment)
{
    if (m_document->selectionCount() == 0)
        return;
    m_document->setModified(true);
    for (const auto &element : m_document->selection())
        if (element && !GetBoolProperty(element, QStringLiteral("BlockChange")))
            SetOrdProperty(element, QStringLiteral("Alignment"), alignment);
    m_pageView->update();
}

void TReportDesignerForm::chooseFontColor()
{
    TFont *font = m_document->selected() ? GetFontProperty(m_document->selected()) : nullptr;
    if (!font)
        return;
    const auto color = userInteraction().chooseColor(font->color());
    if (color)
        applyToSelectedFont([&](TFont &f) { f.setColor(*color); });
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
    if (subject == m_document->report())
        runDialog(DesignerDialogs::Dialog::ReportOptions);
    else
        runDialog(DesignerDialogs::Dialog::ElementProperties, subject);
}

void TReportDesignerForm::runDialog(DesignerDialogs::Dialog dialog, Component *subject)
{
    DesignerDialogs *dialogs = designerDialogs();
    // The dialog writes to the report only when confirmed; the report as it was before
    // is the undo step of that change.
    const QByteArray before = m_undoEnabled && dialogs ? m_document->toBytes() : QByteArray();
    const auto outcome = dialogs ? dialogs->run({dialog, m_document->designer(), subject, this})
                                 : DesignerDialogs::Outcome::NotAvailable;
    switch (outcome) {
    case DesignerDialogs::Outcome::NotAvailable:
        showStatus(DesignerDialogs::displayName(dialog) + QStringLiteral(" is not available yet."));
        break;
    case DesignerDialogs::Outcome::Confirmed:
        m_document->setModifiedAfter(before);
        m_pageView->refresh();
        selectionChanged();
        break;
    case DesignerDialogs::Outcome::Cancelled:
        break;
    }
}

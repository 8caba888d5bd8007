/*
 * Builds the property dialog of a barcode element. The constructor fills the controls from the
 * element and registers callbacks with onOk that write them back. A barcode's value can come from
 * text, a data field or an expression, and the source list decides which inputs are enabled and
 * which stored sources are cleared. The follow lambda keeps the enabled state in step with the
 * source, the symbology and the fit box.
 */
#include "datafieldpair.h"
#include "dialogfactories.h"
#include "propertydialog.h"

#include "designer/engine/qrepdesigner.h"
#include "elements/barcodeelement.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// Where the code's value comes from; the element holds all three, the first that is set
// wins, so the dialog keeps only the chosen one.
enum class ValueSource { Text, DataField, Expression };

// Tests in order of precedence: an expression that isn't blank beats a data field, and a data
// field counts only together with a dataset. With the expression "  " and a dataset but no field
// name, the answer is Text.
ValueSource sourceOf(const TVARazeraBarcode *barcode)
{
    if (!barcode->expression().trimmed().isEmpty())
        return ValueSource::Expression;
    if (barcode->dataSet() && !barcode->dataField().isEmpty())
        return ValueSource::DataField;
    return ValueSource::Text;
}

class BarcodeDialog : public PropertyDialog
{
public:
    BarcodeDialog(QWidget *parent, TQRepDesigner &designer, TVARazeraBarcode *barcode)
        : PropertyDialog(parent, designer, barcode, QStringLiteral("TBarcodePropertyForm"))
    {
        setWindowTitle(QStringLiteral("Barcode"));
        m_type = new QComboBox(this);
        m_type->setObjectName(QStringLiteral("SymbologyComboBox"));
        int count = 0;
        const Barcodes::Symbology *specs = Barcodes::symbologies(&count);
        for (int i = 0; i < count; ++i)
            m_type->addItem(QString::fromLatin1(specs[i].name), int(specs[i].type));
        // The item is found by the type stored as its data, so the list may show the symbologies
        // in whatever order the table has.
        m_type->setCurrentIndex(m_type->findData(int(barcode->barcodeType())));
        addField(fields(), QStringLiteral("S&ymbology"), m_type);

        m_source = new QComboBox(this);
        m_source->setObjectName(QStringLiteral("ValueSourceComboBox"));
        m_source->addItems({QStringLiteral("Text"), QStringLiteral("Data field"), QStringLiteral("Expression")});
        // Index and enum value are the same number here and in the casts below, so the three
        // captions must stay in the order of ValueSource.
        m_source->setCurrentIndex(int(sourceOf(barcode)));
        addField(fields(), QStringLiteral("&Value from"), m_source);
        m_text = textEdit(QStringLiteral("TextEdit"), QStringLiteral("Te&xt"), QStringLiteral("Text"));
        m_pair = new DataFieldPair(this, designer, barcode->dataSet(), barcode->dataField(), fields(),
                                   QStringLiteral("&Data field"));
        m_expression = expressionEdit(QStringLiteral("ExpressionEdit"), QStringLiteral("&Expression"),
                                      QStringLiteral("Expression"));
        onOk([this, barcode] {
            barcode->setBarcodeType(Barcodes::TBarcodeType(m_type->currentData().toInt()));
            const auto source = ValueSource(m_source->currentIndex());
            // sourceOf looks at the expression first, so one left behind would override a newly
            // chosen text or data field.
            if (source != ValueSource::Expression)
                barcode->setExpression(QString());
            if (source == ValueSource::DataField) {
                // With no dataset chosen the element keeps the one it has; only the field name is
                // then replaced.
                if (TDataSet *set = m_pair->dataSet())
                    barcode->setDataSet(set);
                barcode->setDataField(m_pair->fieldName());
            } else {
                // Clearing the field name is enough to switch the data field off, because sourceOf
                // needs both parts. The dataset itself stays on the element.
                barcode->setDataField(QString());
            }
        });

        m_fit = new QCheckBox(QStringLiteral("F&it to the element"), this);
        m_fit->setObjectName(QStringLiteral("FitCheckBox"));
        // A module width of 0 stands for fitting the code to the element; there is no separate
        // flag.
        m_fit->setChecked(barcode->moduleWidth() == 0);
        m_moduleWidth = new QSpinBox(this);
        m_moduleWidth->setObjectName(QStringLiteral("ModuleWidthSpinBox"));
        m_moduleWidth->setRange(1, 500);
        // The box can't show 0, so a fitted barcode gets 15 as a starting value. While the fit box
        // stays checked, OK still writes 0; once it is unchecked, OK writes 15 or what the user
        // entered.
        m_moduleWidth->setValue(barcode->moduleWidth() > 0 ? barcode->moduleWidth() : 15);
        addField(fields(), QStringLiteral("&Module width (1/1000 inch)"), m_moduleWidth);
        fields()->addRow(QString(), m_fit);
        onOk([this, barcode] { barcode->setModuleWidth(m_fit->isChecked() ? 0 : m_moduleWidth->value()); });

        m_errorLevel = new QComboBox(this);
        m_errorLevel->setObjectName(QStringLiteral("ErrorLevelComboBox"));
        m_errorLevel->addItems({QStringLiteral("Default"), QStringLiteral("Low (L)"), QStringLiteral("Medium (M)"),
                                QStringLiteral("Quartile (Q)"), QStringLiteral("High (H)")});
        // The list position is the enum value, so the captions must follow the order of
        // TBarcodeErrorLevel.
        m_errorLevel->setCurrentIndex(int(barcode->errorLevel()));
        addField(fields(), QStringLiteral("E&rror correction"), m_errorLevel);
        // Written even while the list is disabled, so a level set earlier survives a symbology
        // that doesn't use it.
        onOk([this, barcode] { barcode->setErrorLevel(Barcodes::TBarcodeErrorLevel(m_errorLevel->currentIndex())); });

        auto *rotation = new QComboBox(this);
        rotation->setObjectName(QStringLiteral("RotationComboBox"));
        rotation->addItems({QStringLiteral("0°"), QStringLiteral("90°"), QStringLiteral("180°"), QStringLiteral("270°")});
        rotation->setCurrentIndex(int(barcode->rotation()));
        addField(fields(), QStringLiteral("R&otation"), rotation);
        // Position 1 is 90° and position 3 is 270°; the cast relies on TBarcodeRotation having the
        // same order.
        onOk([rotation, barcode] { barcode->setRotation(Barcodes::TBarcodeRotation(rotation->currentIndex())); });

        option(QStringLiteral("ShowTextCheckBox"), QStringLiteral("Show &human-readable text"), QStringLiteral("ShowText"));
        option(QStringLiteral("TransparentCheckBox"), QStringLiteral("Tra&nsparent"), QStringLiteral("Transparent"));
        fontButton();
        buttons()->addWidget(colorButton(QStringLiteral("BarColorButton"), QStringLiteral("&Bar color..."),
                                         barcode->barColor(), [barcode](TColor c) { barcode->setBarColor(c); }));
        elementColorButton();

        const auto follow = [this] {
            const auto source = ValueSource(m_source->currentIndex());
            m_text->setEnabled(source == ValueSource::Text);
            m_pair->dataSetList()->setEnabled(source == ValueSource::DataField);
            m_pair->fieldList()->setEnabled(source == ValueSource::DataField);
            // The edit's parent is disabled rather than the edit alone, so whatever shares its row
            // goes with it.
            m_expression->parentWidget()->setEnabled(source == ValueSource::Expression);
            m_moduleWidth->setEnabled(!m_fit->isChecked());
            int n = 0;
            const Barcodes::Symbology *rows = Barcodes::symbologies(&n);
            const int type = m_type->currentData().toInt();
            // The type's number is used as the row index, so the symbology table must be in enum
            // order. The range check keeps a type without a row from reading past the table; the
            // list is then disabled.
            m_errorLevel->setEnabled(type >= 0 && type < n && rows[type].takesErrorLevel);
        };
        // Called once by hand, since the connections below react only to later changes.
        follow();
        connect(m_source, &QComboBox::currentIndexChanged, this, follow);
        connect(m_type, &QComboBox::currentIndexChanged, this, follow);
        connect(m_fit, &QCheckBox::toggled, this, follow);
        finish();
    }

private:
    QComboBox *m_type;
    QComboBox *m_source;
    QLineEdit *m_text;
    DataFieldPair *m_pair;
    QLineEdit *m_expression;
    QCheckBox *m_fit;
    QSpinBox *m_moduleWidth;
    QComboBox *m_errorLevel;
};

} // namespace

namespace DialogFactories {

std::unique_ptr<PropertyDialog> barcode(QWidget *parent, TQRepDesigner &designer, Component *subject)
{
    return make<BarcodeDialog, TVARazeraBarcode>(parent, designer, subject);
}

} // namespace DialogFactories

/*
 * Holds a barcode element's settings and works out the string to encode for the current record.
 * Setters of plain values ignore an unchanged value and announce a real change by property name.
 * Changing the expression also drops its prepared form, which value() builds again on its next
 * call. value() reads live data, while designValue() uses neither the evaluator nor the data set
 * and so needs no open data.
 */
#include "barcodeelement.h"

#include "engine/evaluator.h"
#include "engine/quickrep.h"

#include "core/font.h"
#include "data/dataerror.h"
#include "data/dataset.h"
#include "data/field.h"

TVARazeraBarcode::TVARazeraBarcode(Component *owner)
    : TQRPrintable(owner), m_font(new TFont(this)), m_evaluator(std::make_unique<TQREvaluator>())
{
    m_font->setName(QStringLiteral("Arial"));
    m_font->setSize(8);
    m_font->setColor(Colors::clBlack);
    watchPersistent(m_font, "Font");
    findLoader(owner);
}

TVARazeraBarcode::~TVARazeraBarcode() = default;

void TVARazeraBarcode::setBarcodeType(Barcodes::TBarcodeType v)
{
    // A number outside the enum's range is dropped and the old type stays, so symbology() is not
    // asked for an unlisted one.
    if (v < Barcodes::bcCode128 || v > Barcodes::bcAztec || v == m_type)
        return;
    m_type = v;
    announceProperty(QStringLiteral("BarcodeType"));
}

void TVARazeraBarcode::setText(const QString &v)
{
    if (v == m_text)
        return;
    m_text = v;
    announceProperty(QStringLiteral("Text"));
}

void TVARazeraBarcode::setDataSet(TDataSet *dataSet)
{
    setReference(m_dataSet, dataSet, "DataSet");
}

void TVARazeraBarcode::setDataField(const QString &v)
{
    if (v == m_dataField)
        return;
    m_dataField = v;
    announceProperty(QStringLiteral("DataField"));
}

void TVARazeraBarcode::setExpression(const QString &v)
{
    if (v == m_expression)
        return;
    m_expression = v;
    m_evaluator->unprepare();
    m_prepared = false;
    announceProperty(QStringLiteral("Expression"));
}

void TVARazeraBarcode::setShowText(bool v)
{
    if (v == m_showText)
        return;
    m_showText = v;
    announceProperty(QStringLiteral("ShowText"));
}

void TVARazeraBarcode::setModuleWidth(int v)
{
    // Clamped before the comparison, so -5 on a width already 0 counts as no change and is not
    // announced.
    v = qMax(0, v);
    if (v == m_moduleWidth)
        return;
    m_moduleWidth = v;
    announceProperty(QStringLiteral("ModuleWidth"));
}

void TVARazeraBarcode::setErrorLevel(Barcodes::TBarcodeErrorLevel v)
{
    if (v < Barcodes::elDefault || v > Barcodes::elHigh || v == m_errorLevel)
        return;
    m_errorLevel = v;
    announceProperty(QStringLiteral("ErrorLevel"));
}

void TVARazeraBarcode::setBarColor(TColor v)
{
    if (v == m_barColor)
        return;
    m_barColor = v;
    announceProperty(QStringLiteral("BarColor"));
}

void TVARazeraBarcode::setRotation(Barcodes::TBarcodeRotation v)
{
    if (v < Barcodes::br0 || v > Barcodes::br270 || v == m_rotation)
        return;
    m_rotation = v;
    announceProperty(QStringLiteral("Rotation"));
}

void TVARazeraBarcode::setFont(TFont *font)
{
    // Assigns into the element's own font object, so the pointer given to watchPersistent stays
    // the same. Null is ignored.
    if (font)
        m_font->assign(font);
}

QString TVARazeraBarcode::value(QString *error)
{
    // An expression that is not blank settles the value alone: if it fails or gives an empty
    // string, neither the field nor Text is tried.
    if (!m_expression.trimmed().isEmpty()) {
        if (TQuickRep *r = report()) {
            // Refreshed on each call and ahead of any prepare, which itself runs once per
            // expression text.
            m_evaluator->setDataSets(r->expressionDataSets());
            m_evaluator->setEnvironment(r->functions());
        }
        if (!m_prepared) {
            m_evaluator->prepare(m_expression);
            m_prepared = true;
        }
        const TQREvResult result = m_evaluator->value();
        switch (result.kind) {
        case resInt:
            return QString::number(result.intResult);
        case resDouble:
            // Fifteen significant digits hide binary rounding: 0.1 + 0.2 becomes 0.3, not
            // 0.30000000000000004.
            return QString::number(result.dblResult, 'g', 15);
        case resBool:
            return result.booResult ? QStringLiteral("True") : QStringLiteral("False");
        case resString:
            return result.strResult;
        case resError:
            if (error)
                *error = result.strResult;
            return QString();
        }
        return QString();
    }
    if (m_dataSet && !m_dataField.isEmpty()) {
        try {
            // A closed data set gives an empty value without an error; a missing field or a
            // database exception fills the error.
            if (!m_dataSet->active())
                return QString();
            const TField *field = m_dataSet->findField(m_dataField);
            if (!field) {
                if (error)
                    *error = QStringLiteral("Field '%1' not found").arg(m_dataField);
                return QString();
            }
            return field->isNull() ? QString() : field->asString();
        } catch (const EDatabaseError &e) {
            if (error)
                *error = e.message();
            return QString();
        }
    }
    return m_text;
}

QString TVARazeraBarcode::designValue() const
{
    // Once an expression or a field name is set, the symbology's sample is shown even if Text is
    // filled.
    if (!m_text.isEmpty() && m_expression.trimmed().isEmpty() && m_dataField.isEmpty())
        return m_text;
    return QString::fromLatin1(Barcodes::symbology(m_type).sample);
}

void TVARazeraBarcode::notification(Component *component, Operation operation)
{
    TQRPrintable::notification(component, operation);
    followLoader(component, operation);
}

void TVARazeraBarcode::clearReferencesTo(Component *component)
{
    // Without this, value() would go on reading through a pointer to a component that is going
    // away.
    if (component == m_dataSet)
        setDataSet(nullptr);
}

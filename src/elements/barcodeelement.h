#pragma once

#include "barcodesymbology.h"
#include "designelement.h"

#include "engine/printable.h"

#include "core/font.h"
#include "data/dataset.h"

#include <memory>

class TQREvaluator;

// A barcode or 2D code. Its value is, first that applies: the value of Expression, the
// DataField of DataSet in the current record, the fixed Text. ModuleWidth is the width of
// the narrowest bar (a 2D code's module) in thousandths of an inch; 0 fits the code to
// the element. ShowText prints the readable value under the code in Font. BarColor draws
// the code, Color the background (unless Transparent); Rotation turns code and text
// counter-clockwise by quarters. A value its symbology refuses prints a framed message in
// the element and is reported by the run.
class TVARazeraBarcode : public TQRPrintable, public DesignElementState
{
    Q_OBJECT
    QUILLON_DESIGN_ELEMENT_PROPERTIES
    Q_PROPERTY(Barcodes::TBarcodeType BarcodeType READ barcodeType WRITE setBarcodeType)
    Q_PROPERTY(QString Text READ text WRITE setText)
    Q_PROPERTY(TDataSet *DataSet READ dataSet WRITE setDataSet)
    Q_PROPERTY(QString DataField READ dataField WRITE setDataField)
    Q_PROPERTY(QString Expression READ expression WRITE setExpression)
    Q_PROPERTY(bool ShowText READ showText WRITE setShowText)
    Q_PROPERTY(int ModuleWidth READ moduleWidth WRITE setModuleWidth)
    Q_PROPERTY(Barcodes::TBarcodeErrorLevel ErrorLevel READ errorLevel WRITE setErrorLevel)
    Q_PROPERTY(int BarColor READ barColor WRITE setBarColor)
    Q_PROPERTY(Barcodes::TBarcodeRotation Rotation READ rotation WRITE setRotation)
    Q_PROPERTY(TFont *Font READ font WRITE setFont)
    Q_CLASSINFO("Default:BarcodeType", "0")
    Q_CLASSINFO("Default:ShowText", "True")
    Q_CLASSINFO("Default:ModuleWidth", "0")
    Q_CLASSINFO("Default:ErrorLevel", "0")
    Q_CLASSINFO("Default:BarColor", "0")
    Q_CLASSINFO("Color:BarColor", "")
    Q_CLASSINFO("Default:Rotation", "0")

public:
    explicit TVARazeraBarcode(Component *owner = nullptr);
    ~TVARazeraBarcode() override;

    Barcodes::TBarcodeType barcodeType() const { return m_type; }
    void setBarcodeType(Barcodes::TBarcodeType v);
    QString text() const { return m_text; }
    void setText(const QString &v);
    TDataSet *dataSet() const { return m_dataSet; }
    void setDataSet(TDataSet *dataSet);
    QString dataField() const { return m_dataField; }
    void setDataField(const QString &v);
    QString expression() const { return m_expression; }
    void setExpression(const QString &v);
    bool showText() const { return m_showText; }
    void setShowText(bool v);
    // Negative values become 0 (fit).
    int moduleWidth() const { return m_moduleWidth; }
    void setModuleWidth(int v);
    Barcodes::TBarcodeErrorLevel errorLevel() const { return m_errorLevel; }
    void setErrorLevel(Barcodes::TBarcodeErrorLevel v);
    TColor barColor() const { return m_barColor; }
    void setBarColor(TColor v);
    Barcodes::TBarcodeRotation rotation() const { return m_rotation; }
    void setRotation(Barcodes::TBarcodeRotation v);
    TFont *font() const { return m_font; }
    void setFont(TFont *font);

    // The value to encode for the current record. An expression that fails gives its error
    // in `error` and an empty value; so does a data field that cannot be read.
    QString value(QString *error = nullptr);
    // What the design surface shows: the fixed Text, else a value the symbology takes.
    QString designValue() const;

protected:
    void notification(Component *component, Operation operation) override;
    void clearReferencesTo(Component *component) override;

private:
    Barcodes::TBarcodeType m_type = Barcodes::bcCode128;
    QString m_text;
    TDataSet *m_dataSet = nullptr;
    QString m_dataField;
    QString m_expression;
    bool m_showText = true;
    int m_moduleWidth = 0;
    Barcodes::TBarcodeErrorLevel m_errorLevel = Barcodes::elDefault;
    TColor m_barColor = Colors::clBlack;
    Barcodes::TBarcodeRotation m_rotation = Barcodes::br0;
    TFont *m_font;
    std::unique_ptr<TQREvaluator> m_evaluator;
    bool m_prepared = false;
};

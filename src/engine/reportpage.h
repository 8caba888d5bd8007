#pragma once

#include "qrenums.h"

#include "core/persistent.h"

#include <QSizeF>

class TQuickRep;

// The page of a report: paper, orientation, margins, columns. Measures are published in
// the report's units (Units) and held in design pixels, so changing the units never moves
// anything. Width and Length read the paper's size for every paper but Custom, turned by
// the orientation; written, they set the custom size (and take effect with Custom).
class TQRPage : public Persistent
{
    Q_OBJECT
    Q_PROPERTY(double BottomMargin READ bottomMargin WRITE setBottomMargin)
    Q_PROPERTY(int Columns READ columns WRITE setColumns)
    Q_PROPERTY(double ColumnSpace READ columnSpace WRITE setColumnSpace)
    Q_PROPERTY(double LeftMargin READ leftMargin WRITE setLeftMargin)
    Q_PROPERTY(double Length READ length WRITE setLength)
    Q_PROPERTY(QR::TPrinterOrientation Orientation READ orientation WRITE setOrientation)
    Q_PROPERTY(QR::TQRPaperSize PaperSize READ paperSize WRITE setPaperSize)
    Q_PROPERTY(double RightMargin READ rightMargin WRITE setRightMargin)
    Q_PROPERTY(bool Ruler READ ruler WRITE setRuler)
    Q_PROPERTY(double TopMargin READ topMargin WRITE setTopMargin)
    Q_PROPERTY(double Width READ width WRITE setWidth)
    Q_CLASSINFO("Default:Columns", "1")
    Q_CLASSINFO("Default:Ruler", "True")

public:
    explicit TQRPage(TQuickRep *report = nullptr);

    double bottomMargin() const;
    void setBottomMargin(double v);
    int columns() const { return m_columns; }
    void setColumns(int v);   // at least 1
    double columnSpace() const;
    void setColumnSpace(double v);
    double leftMargin() const;
    void setLeftMargin(double v);
    double length() const;
    void setLength(double v);
    QR::TPrinterOrientation orientation() const { return m_orientation; }
    void setOrientation(QR::TPrinterOrientation v);
    QR::TQRPaperSize paperSize() const { return m_paperSize; }
    void setPaperSize(QR::TQRPaperSize v);
    double rightMargin() const;
    void setRightMargin(double v);
    bool ruler() const { return m_ruler; }
    void setRuler(bool v) { setField(m_ruler, v); }
    double topMargin() const;
    void setTopMargin(double v);
    double width() const;
    void setWidth(double v);

    // The same measures in design pixels.
    QSizeF designPaperSize() const;          // oriented
    double designLeftMargin() const { return m_left; }
    double designRightMargin() const { return m_right; }
    double designTopMargin() const { return m_top; }
    double designBottomMargin() const { return m_bottom; }
    double designColumnSpace() const { return m_columnSpace; }
    void setDesignMargins(double left, double top, double right, double bottom);
    // The printable width between the margins, and one column's width.
    double designContentWidth() const;
    double designColumnWidth() const;

    bool assign(const Persistent *other) override;

private:
    QR::TQRUnit unit() const;
    double fromDesignH(double v) const;
    double fromDesignV(double v) const;
    double toDesignH(double v) const;
    double toDesignV(double v) const;

    TQuickRep *m_report;
    QR::TQRPaperSize m_paperSize = QR::A4;
    QR::TPrinterOrientation m_orientation = QR::poPortrait;
    QSizeF m_custom;           // portrait custom size, design pixels
    double m_left, m_right, m_top, m_bottom;
    double m_columnSpace = 0;
    int m_columns = 1;
    bool m_ruler = true;
};

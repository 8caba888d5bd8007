#pragma once

#include "qrenums.h"

#include "core/persistent.h"

#include <QString>

// What a report asks of the printer. PrinterIndex −1 is the default printer; FirstPage
// and LastPage 0 print every page.
class TQRPrinterSettings : public Persistent
{
    Q_OBJECT
    Q_PROPERTY(int Copies READ copies WRITE setCopies)
    Q_PROPERTY(bool Duplex READ duplex WRITE setDuplex)
    Q_PROPERTY(QR::TQRBin OutputBin READ outputBin WRITE setOutputBin)
    Q_PROPERTY(int FirstPage READ firstPage WRITE setFirstPage)
    Q_PROPERTY(int LastPage READ lastPage WRITE setLastPage)
    Q_PROPERTY(int PrinterIndex READ printerIndex WRITE setPrinterIndex)
    Q_PROPERTY(QString Title READ title WRITE setTitle)
    Q_PROPERTY(QR::TPrinterOrientation Orientation READ orientation WRITE setOrientation)
    Q_PROPERTY(QR::TQRPaperSize PaperSize READ paperSize WRITE setPaperSize)
    Q_CLASSINFO("Default:Copies", "1")
    Q_CLASSINFO("Default:Duplex", "False")
    Q_CLASSINFO("Default:OutputBin", "7")
    Q_CLASSINFO("Default:FirstPage", "0")
    Q_CLASSINFO("Default:LastPage", "0")
    Q_CLASSINFO("Default:PrinterIndex", "-1")
    Q_CLASSINFO("Default:Orientation", "0")
    Q_CLASSINFO("Default:PaperSize", "9")

public:
    explicit TQRPrinterSettings(QObject *parent = nullptr) : Persistent(parent) {}

    int copies() const { return m_copies; }
    void setCopies(int v) { setField(m_copies, qMax(1, v)); }
    bool duplex() const { return m_duplex; }
    void setDuplex(bool v) { setField(m_duplex, v); }
    QR::TQRBin outputBin() const { return m_bin; }
    void setOutputBin(QR::TQRBin v) { setField(m_bin, v); }
    int firstPage() const { return m_first; }
    void setFirstPage(int v) { setField(m_first, qMax(0, v)); }
    int lastPage() const { return m_last; }
    void setLastPage(int v) { setField(m_last, qMax(0, v)); }
    int printerIndex() const { return m_printer; }
    void setPrinterIndex(int v) { setField(m_printer, qMax(-1, v)); }
    // The name of the printer PrinterIndex stands for, as Printer setup chose it; an index
    // alone changes meaning when printers are added, so the report file keeps the name.
    // Not published: it travels in the report file's printer record.
    QString printerName() const { return m_printerName; }
    void setPrinterName(const QString &name) { setField(m_printerName, name); }
    QString title() const { return m_title; }
    void setTitle(const QString &v) { setField(m_title, v); }
    QR::TPrinterOrientation orientation() const { return m_orientation; }
    void setOrientation(QR::TPrinterOrientation v) { setField(m_orientation, v); }
    QR::TQRPaperSize paperSize() const { return m_paper; }
    void setPaperSize(QR::TQRPaperSize v) { setField(m_paper, v); }

    // Whether page `page` (from 1) is within FirstPage..LastPage.
    bool includesPage(int page) const;

    bool assign(const Persistent *other) override;

private:
    int m_copies = 1;
    bool m_duplex = false;
    QR::TQRBin m_bin = QR::Auto;
    int m_first = 0;
    int m_last = 0;
    int m_printer = -1;
    QString m_printerName;
    QString m_title;
    QR::TPrinterOrientation m_orientation = QR::poPortrait;
    QR::TQRPaperSize m_paper = QR::A4;
};

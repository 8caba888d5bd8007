#include "reportdefinition.h"

#include "loader.h"
#include "reportdefinitionsteps.h"
#include "reportrecordbytes.h"
#include "reportrecords.h"

#include "core/cp1252.h"
#include "core/form.h"
#include "core/stringlist.h"
#include "data/datasource.h"
#include "elements/designquickreport.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QPointer>

using namespace ReportRecords;
using namespace ReportDefinitionSteps;

namespace {

// The report's units come back however the load ends.
class UnitsGuard
{
public:
    explicit UnitsGuard(TDesignQuickReport *report) : m_report(report), m_units(report->units()) {}
    ~UnitsGuard()
    {
        if (m_report)
            m_report->setUnits(m_units);
    }
    UnitsGuard(const UnitsGuard &) = delete;
    UnitsGuard &operator=(const UnitsGuard &) = delete;

private:
    QPointer<TDesignQuickReport> m_report;
    QR::TQRUnit m_units;
};

// A fixed record may be shorter than its layout (missing fields read as zero) or longer
// (the surplus is skipped); it is never read past its own stated length.
bool readFixed(ReportBytesReader &in, int size, QByteArray &fixed)
{
    quint16 stated = 0;
    if (!in.u16(stated) || !in.bytes(stated, fixed))
        return false;
    fixed.truncate(size);
    fixed.append(size - fixed.size(), '\0');
    return true;
}

QStringList scriptLines(const QByteArray &bytes)
{
    QString text = Cp1252::toUnicode(bytes);
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList lines = text.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

TDataSet *dataModuleDataSet(const QString &name)
{
    for (Form *module : Form::openForms(Form::Kind::DataModule))
        if (auto *dataSet = qobject_cast<TDataSet *>(module->findComponent(name)))
            return dataSet;
    return nullptr;
}

TDataSet *storedDataSourceDataSet(const Component *form, int number)
{
    int n = 0;
    for (Component *c : form->components())
        if (auto *source = qobject_cast<TDataSource *>(c); source && !source->name().startsWith(QLatin1String("__")))
            if (++n == number)
                return source->dataSet();
    return nullptr;
}

class RecordsReader
{
public:
    RecordsReader(ReportBytesReader &in, TQRDLoader *loader, bool loadDatasets, TDesignQuickReport *report,
                  Component *form)
        : m_in(in), m_loader(loader), m_loadDatasets(loadDatasets), m_report(report), m_form(form)
    {}

    // Up to and including the end tag; false on anything else (an unknown tag, a record
    // that does not fit the data, a missing end tag).
    bool read()
    {
        for (;;) {
            quint16 tag = 0;
            if (!m_in.u16(tag))
                return false;
            if (tag == End)
                return true;
            if (!readRecord(tag) || m_in.failed())
                return false;
        }
    }

    QStringList marks;
    QList<RichTextContent> richTexts;
    QStringList unopened;

private:
    bool readRecord(quint16 tag)
    {
        QByteArray fixed;
        switch (tag) {
        case UserData:
            if (!m_in.u16(m_u16) || !m_in.bytes(m_u16, fixed))
                return false;
            if (m_loader->OnLoadReport.handler()) {
                QBuffer buffer(&fixed);
                buffer.open(QIODevice::ReadOnly);
                m_loader->OnLoadReport(&buffer);
            }
            return true;
        case Printer:
            if (!readFixed(m_in, kPrinterSize, fixed))
                return false;
            if (m_loader->saveLoadPrinterSetup())
                applyPrinter(decodePrinter(fixed));
            return true;
        case Title:
            return readFixed(m_in, kTitleSize, fixed);
        case Report:
            return readFixed(m_in, kReportSize, fixed) && readReport(fixed);
        case Script: {
            qint32 count = 0;
            if (!m_in.i32(count) || count < 0 || !m_in.bytes(count, fixed))
                return false;
            if (count > 0)
                m_loader->script()->setLines(scriptLines(fixed));
            return true;
        }
        case Datasets: {
            qint32 count = 0;
            if (!m_in.i32(count) || count < 0 || !m_in.bytes(count, fixed))
                return false;
            if (m_loadDatasets)
                readDatasetSection(fixed, m_loader, m_form, &unopened);
            return true;
        }
        case QueryParameterMarks:
            for (;;) {
                QString mark;
                if (!m_in.shortString(mark))
                    return false;
                if (mark == QLatin1String("\\"))
                    return true;
                marks.append(mark);
            }
        case RichText: {
            RichTextContent content;
            qint32 count = 0;
            if (!m_in.shortString(content.name) || !m_in.i32(count) || count < 0 || !m_in.bytes(count, content.content))
                return false;
            richTexts.append(content);
            return true;
        }
        case SkippedLists: {
            qint32 lists = 0;
            if (!m_in.i32(lists) || lists < 0)
                return false;
            for (qint32 i = 0; i < lists; ++i) {
                qint32 count = 0;
                if (!m_in.i32(count) || count < 0 || !m_in.skip(count))
                    return false;
            }
            return true;
        }
        default:
            return false;
        }
    }

    void applyPrinter(const PrinterRecord &printer)
    {
        // Printers are chosen by the output device above this layer; the selection is
        // kept as it is, as for a stored printer that is not installed.
        TQRPrinterSettings *settings = m_report->printerSettings();
        if (printer.outputBin <= QR::Last)
            settings->setOutputBin(QR::TQRBin(printer.outputBin));
        settings->setCopies(printer.copies);
        settings->setDuplex(printer.duplex);
    }

    bool readReport(const QByteArray &fixed)
    {
        const qint16 reference = applyReport(fixed, m_report);
        TDataSet *dataSet = nullptr;
        if (reference == -1) {
            QString name;
            if (!m_in.shortString(name))
                return false;
            if (m_loader->useDataModules())
                dataSet = dataModuleDataSet(name);
        } else if (reference > 0) {
            dataSet = storedDataSourceDataSet(m_form, reference);
        }
        m_report->setDataSet(dataSet);

        quint16 lines = 0;
        if (!m_in.u16(lines))
            return false;
        QStringList description;
        for (int i = 0; i < lines; ++i) {
            QString line;
            if (!m_in.shortString(line))
                return false;
            description.append(line);
        }
        m_report->descriptionLines()->setLines(description);
        QString hint, storedName;
        if (!readFont(m_in, *m_report->font()) || !m_in.shortString(hint))
            return false;
        m_report->setHint(hint);
        return m_in.shortString(storedName);
    }

    ReportBytesReader &m_in;
    TQRDLoader *m_loader;
    bool m_loadDatasets;
    TDesignQuickReport *m_report;
    Component *m_form;
    quint16 m_u16 = 0;
};

} // namespace

bool ReadReportDefinition(QIODevice &stream, TQRDLoader *loader, bool loadDatasets, const QString &fileName,
                          TDesignQuickReport *report, Component *form)
{
    if (!loader || !report || !form)
        return false;
    loader->setFileName(fileName);
    loader->script()->clear();

    // Report files are small; holding one whole lets every stored length be checked
    // against what is really there before anything is allocated for it.
    const QByteArray data = stream.readAll();
    ReportBytesReader in(data);
    UnitsGuard units(report);
    quint16 word = 0;
    if (!in.u16(word) || (word != kFormatWord && word != kOlderFormatWord)) {
        loader->showMessage(QStringLiteral("Error in reportfile"));
        return false;
    }

    clearReport(form, loader, loadDatasets);
    RecordsReader records(in, loader, loadDatasets, report, form);
    bool ok = records.read();
    if (ok)
        ok = readComponentSection(QByteArrayView(data).sliced(in.position()), loader, report, form);
    if (ok) {
        markQueryParameters(records.marks, form);
        applyRichTexts(records.richTexts, form);
        tidyDatasets(form);
    } else {
        applyRichTexts(records.richTexts, form);
        loader->showMessage(QStringLiteral("Error in reportfile"));
    }
    for (const QString &name : records.unopened)
        loader->showMessage(QStringLiteral("Error opening database"), name);
    return ok;
}

bool OpenReportDefinitionFile(const QString &fileName, TQRDLoader *loader, TDesignQuickReport *report,
                              Component *form)
{
    QFile file(fileName);
    if (!QFileInfo::exists(fileName) || !file.open(QIODevice::ReadOnly)) {
        if (loader)
            loader->showMessage(QStringLiteral("Reportfile not found"), fileName);
        return false;
    }
    return ReadReportDefinition(file, loader, true, fileName, report, form);
}

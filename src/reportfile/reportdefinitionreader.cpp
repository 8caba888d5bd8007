/*
 * Loads a report definition from a stream into a report and form that already exist. The format
 * word is checked first; then the old content is cleared, the tagged records are applied one by
 * one, and the component section behind the end tag brings the bands and elements. Parameter marks
 * and rich texts are held back until that section has been read. Faults are gathered on the way
 * and handed to the loader before the error message is shown.
 */
#include "reportdefinition.h"

#include "loader.h"
#include "reportdefinitionparser.h"
#include "reportdefinitionsteps.h"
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
    // Goes null if the report is deleted during the load; the destructor then leaves it alone.
    QPointer<TDesignQuickReport> m_report;
    QR::TQRUnit m_units;
};

// Pairs of CR and LF become one break before lone CRs do; the other way round each pair would
// count twice. The writer puts a break after the last line too, so one empty entry at the end is
// dropped: "a CRLF b CRLF" splits into a, b and an empty entry, and gives a and b.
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

// The first open data module with a dataset of that name wins; a component of that name that is no
// dataset sends the search on to the next module.
TDataSet *dataModuleDataSet(const QString &name)
{
    for (Form *module : Form::openForms(Form::Kind::DataModule))
        if (auto *dataSet = qobject_cast<TDataSet *>(module->findComponent(name)))
            return dataSet;
    return nullptr;
}

// Counts from 1 in component order, passing over names that begin with two underscores. A source
// without a dataset still uses up its number: with A, B (no dataset) and C, number 3 gives C's
// dataset and number 2 gives null, as does a number past the last source.
TDataSet *storedDataSourceDataSet(const Component *form, int number)
{
    int n = 0;
    for (Component *c : form->components())
        if (auto *source = qobject_cast<TDataSource *>(c); source && !source->name().startsWith(QLatin1String("__")))
            if (++n == number)
                return source->dataSet();
    return nullptr;
}

// Acts on each record as the parser yields it: later records refer to what earlier ones
// made (the report record to the datasets read before it).
class RecordsReader
{
public:
    RecordsReader(ReportDefinitionParser &parser, TQRDLoader *loader, bool loadDatasets, TDesignQuickReport *report,
                  Component *form, QList<StreamFault> *steppedOver)
        : m_parser(parser), m_loader(loader), m_loadDatasets(loadDatasets), m_report(report), m_form(form),
          m_steppedOver(steppedOver)
    {}

    // Up to and including the end tag; false on a fault of the parser.
    bool read()
    {
        ReportDefinitionRecord record;
        while (m_parser.next(record))
            apply(record);
        return !m_parser.fault().isSet();
    }

    QStringList marks;
    QList<RichTextContent> richTexts;
    QStringList unopened;

private:
    // Tags without a case here, the title among them, are passed over without effect.
    void apply(const ReportDefinitionRecord &record)
    {
        switch (record.tag) {
        case UserData:
            if (m_loader->OnLoadReport.handler()) {
                QByteArray bytes = record.bytes;
                QBuffer buffer(&bytes);
                buffer.open(QIODevice::ReadOnly);
                m_loader->OnLoadReport(&buffer);
            }
            break;
        case Printer:
            if (m_loader->saveLoadPrinterSetup())
                applyPrinter(decodePrinter(record.bytes));
            break;
        case Report:
            applyReportRecord(record);
            break;
        case Script:
            if (!record.bytes.isEmpty())
                m_loader->script()->setLines(scriptLines(record.bytes));
            break;
        case Datasets:
            // Without datasets the section is skipped, and the report record's number is then
            // counted among the sources already in the form.
            if (m_loadDatasets)
                readDatasetSection(record.bytes, {record.bytesOffset, m_steppedOver}, m_loader, m_form, &unopened);
            break;
        case QueryParameterMarks:
            marks.append(record.lines);
            break;
        case RichText:
            richTexts.append({record.name, record.bytes});
            break;
        default:
            break;
        }
    }

    void applyPrinter(const PrinterRecord &printer)
    {
        // The installed printer of that name, ignoring case; none such keeps the
        // selection as it is.
        TQRPrinterSettings *settings = m_report->printerSettings();
        if (!printer.printerName.isEmpty() && m_loader->installedPrinters) {
            const QStringList names = m_loader->installedPrinters();
            for (qsizetype i = 0; i < names.size(); ++i)
                if (names.at(i).compare(printer.printerName, Qt::CaseInsensitive) == 0) {
                    settings->setPrinterIndex(int(i));
                    settings->setPrinterName(names.at(i));
                    break;
                }
        }
        if (printer.outputBin <= QR::Last)
            settings->setOutputBin(QR::TQRBin(printer.outputBin));
        settings->setCopies(printer.copies);
        settings->setDuplex(printer.duplex);
    }

    void applyReportRecord(const ReportDefinitionRecord &record)
    {
        // The reference says where the dataset is: -1 means a data module, by name; a positive
        // value is the number of a data source in the form. Any other value, or a failed search,
        // sets null and so detaches the dataset the report had.
        const qint16 reference = applyReport(record.bytes, m_report);
        TDataSet *dataSet = nullptr;
        if (reference == -1) {
            if (m_loader->useDataModules())
                dataSet = dataModuleDataSet(record.name);
        } else if (reference > 0) {
            dataSet = storedDataSourceDataSet(m_form, reference);
        }
        m_report->setDataSet(dataSet);
        m_report->descriptionLines()->setLines(record.lines);
        applyFont(record.font, *m_report->font());
        m_report->setHint(record.hint);
    }

    ReportDefinitionParser &m_parser;
    TQRDLoader *m_loader;
    bool m_loadDatasets;
    TDesignQuickReport *m_report;
    Component *m_form;
    QList<StreamFault> *m_steppedOver;
};

} // namespace

bool ReadReportDefinition(QIODevice &stream, TQRDLoader *loader, bool loadDatasets, const QString &fileName,
                          TDesignQuickReport *report, Component *form)
{
    if (!loader || !report || !form)
        return false;
    loader->setFileName(fileName);
    // Cleared before the format word is checked, so a rejected file still leaves the script empty
    // while the elements stay.
    loader->script()->clear();
    ReportDefinitionFaults faults;

    // Report files are small; holding one whole lets every stored length be checked
    // against what is really there before anything is allocated for it.
    const QByteArray data = stream.readAll();
    ReportDefinitionParser parser(data);
    // Taken before the reset, so the units restored are those the report had on entry.
    UnitsGuard units(report);
    if (!parser.parseFormatWord()) {
        faults.fault = parser.fault();
        loader->setLastReadFaults(faults);
        loader->showMessage(QStringLiteral("Error in reportfile"));
        return false;
    }

    clearReport(form, loader, loadDatasets);
    resetToNewReport(report);
    RecordsReader records(parser, loader, loadDatasets, report, form, &faults.steppedOver);
    bool ok = records.read();
    if (ok)
        ok = readComponentSection(parser.componentSection(), {parser.componentSectionOffset(), &faults.steppedOver},
                                  loader, report, form, &faults.fault);
    else
        faults.fault = parser.fault();
    if (ok) {
        markQueryParameters(records.marks, form);
        applyRichTexts(records.richTexts, form);
        tidyDatasets(form);
    } else {
        // Elements may exist even after a failure, so they still get their rich text and lose
        // temporary names; marks and tidying are left to a complete load.
        applyRichTexts(records.richTexts, form);
    }
    loader->setLastReadFaults(faults);
    if (!ok)
        loader->showMessage(QStringLiteral("Error in reportfile"));
    // A dataset that did not open is reported but does not turn the result to false.
    for (const QString &name : records.unopened)
        loader->showMessage(QStringLiteral("Error opening database"), name);
    return ok;
}

bool OpenReportDefinitionFile(const QString &fileName, TQRDLoader *loader, TDesignQuickReport *report,
                              Component *form)
{
    QFile file(fileName);
    if (!QFileInfo::exists(fileName) || !file.open(QIODevice::ReadOnly)) {
        if (loader) {
            // Drops the faults of the previous file, which would otherwise seem to belong to this
            // one.
            loader->setLastReadFaults({});
            loader->showMessage(QStringLiteral("Reportfile not found"), fileName);
        }
        return false;
    }
    return ReadReportDefinition(file, loader, true, fileName, report, form);
}

/*
 * Saves a report as a format word, a run of tagged records closed by an end tag, and the component
 * stream behind it. All but the format word is gathered in one buffer and written with a single
 * call. The order matters: rich texts and datasets get their names before they are written, and
 * the dataset section precedes the report record, whose reference is a number counted over those
 * same data sources. Temporary names and selection handles are put back once the components are
 * written.
 */
#include "reportdefinition.h"

#include "loader.h"
#include "reportrecordbytes.h"
#include "reportrecords.h"

#include "core/cp1252.h"
#include "core/stream/componentwriter.h"
#include "core/stringlist.h"
#include "data/datasource.h"
#include "data/dbisamdataset.h"
#include "data/field.h"
#include "data/query.h"
#include "elements/designgraphicelements.h"
#include "elements/designquickreport.h"
#include "platform/rtf/rtf.h"

#include <QIODevice>
#include <QSet>

using namespace ReportRecords;

namespace {

// The reader leaves out the same prefix when it counts data sources; the two tests must agree, or
// stored numbers point to other sources.
bool isInternalName(const QString &name)
{
    return name.startsWith(QLatin1String("__"));
}

// The data sources a report file numbers and stores: not internal, with a dataset, in
// component order. A source without a dataset cannot be stored; numbered, it would shift
// the numbers of the sources after it, which the reader counts as stored.
QList<TDataSource *> storedDataSources(const Component *form)
{
    QList<TDataSource *> sources;
    for (Component *c : form->components())
        if (auto *source = qobject_cast<TDataSource *>(c);
            source && !isInternalName(source->name()) && source->dataSet())
            sources.append(source);
    return sources;
}

bool nameTaken(const Component *form, const QString &name)
{
    return form->findComponent(name) != nullptr;
}

QString firstFreeName(const Component *form, const QString &stem)
{
    for (int n = 1;; ++n) {
        const QString name = stem + QString::number(n);
        if (!nameTaken(form, name))
            return name;
    }
}

// Rich text contents are matched by name; unnamed elements get a temporary one.
QList<TVARazeraRichtext *> nameRichTexts(const Component *form)
{
    QList<TVARazeraRichtext *> richTexts;
    for (Component *c : form->components())
        if (auto *rich = qobject_cast<TVARazeraRichtext *>(c)) {
            // Each name is set before the next search, so two unnamed elements become ___Richtext1
            // and ___Richtext2. The three underscores mark the name for removal after saving and
            // after loading.
            if (rich->name().isEmpty())
                rich->trySetName(firstFreeName(form, QStringLiteral("___Richtext")));
            richTexts.append(rich);
        }
    return richTexts;
}

void nameDatasets(const Component *form)
{
    for (Component *c : form->components()) {
        if (!c->name().isEmpty())
            continue;
        // The stem is the class name without its first letter, so a TDataSource becomes
        // DataSource1. These names stay after the save; parameter marks find their query by name.
        if (qobject_cast<TDBISAMDataSet *>(c) || qobject_cast<TDataSource *>(c))
            c->trySetName(firstFreeName(form, c->className().mid(1)));
    }
}

QByteArray datasetSection(Component *form)
{
    ComponentWriter writer(form);
    QSet<TDataSet *> written;
    for (TDataSource *source : storedDataSources(form)) {
        TDataSet *dataSet = source->dataSet();
        writer.writeComponent(source);
        // Sources may share a dataset, and a data module's dataset is not the form's to store.
        // Every source is written, but a dataset only once and only if the form owns it: A and B
        // on the same Q give A, Q, B.
        if (dataSet->owner() != form || written.contains(dataSet))
            continue;
        written.insert(dataSet);
        // The fields the form owns are written as the dataset's children; those the
        // dataset owns follow it, and a reader binds each to the dataset read last.
        writer.writeComponent(dataSet);
        for (TField *field : dataSet->fields())
            if (field->owner() == dataSet)
                writer.writeComponent(field);
    }
    writer.writeEndOfList();
    return writer.bytes();
}

// Gives the number, from 1, of the first stored source that has the report's dataset, so the third
// source gives 3. Sources are searched first: a data module's dataset gives -1 and its name only
// when no stored source has it. 0 stands for no dataset and for one that can be reached neither
// way.
qint16 datasetReference(const TQuickRep *report, const Component *form, QString *outsideName)
{
    TDataSet *dataSet = report->dataSet();
    if (!dataSet)
        return 0;
    const QList<TDataSource *> sources = storedDataSources(form);
    for (int i = 0; i < sources.size(); ++i)
        if (sources[i]->dataSet() == dataSet)
            return qint16(i + 1);
    if (dataSet->owner() != form && !dataSet->name().isEmpty()) {
        *outsideName = dataSet->name();
        return -1;
    }
    return 0;
}

QByteArray queryParameterMarks(const Component *form)
{
    ReportBytesWriter out;
    out.u16(QueryParameterMarks);
    for (Component *c : form->components())
        if (auto *query = qobject_cast<TDBISAMQuery *>(c))
            for (int i = 0; i < query->paramCount(); ++i)
                if (query->params().at(i).bound())
                    out.shortString(query->name() + QLatin1Char('\\') + query->params().at(i).name());
    // A lone backslash, with no query and no parameter, closes the list and is written even when
    // there are no marks.
    out.shortString(QStringLiteral("\\"));
    return out.bytes();
}

// The length is 16 bits and counts the bytes alone: 5 bytes make a record of 2 + 2 + 5 = 9.
// Callers must not pass more than 65535, which is why user data is cut.
void writeFixed(ReportBytesWriter &out, Tag tag, const QByteArray &fixed)
{
    out.u16(tag);
    out.u16(quint16(fixed.size()));
    out.raw(fixed);
}

} // namespace

bool WriteReportDefinition(QIODevice &stream, TQRDLoader *loader, bool saveDatasets, TDesignQuickReport *report,
                           Component *form)
{
    if (!report || !form)
        return false;
    ReportBytesWriter word;
    word.u16(kFormatWord);
    if (stream.write(word.bytes()) != 2)
        return false;

    ReportBytesWriter out;
    writeFixed(out, Title, encodeTitle(report->reportTitle()));

    if (loader) {
        const QByteArray userData = loader->userDataToSave().left(0xFFFF);
        if (!userData.isEmpty())
            writeFixed(out, UserData, userData);
    }

    if (loader && loader->saveLoadPrinterSetup()) {
        PrinterRecord printer;
        const TQRPrinterSettings *settings = report->printerSettings();
        printer.outputBin = quint8(settings->outputBin());
        printer.copies = settings->copies();
        printer.duplex = settings->duplex();
        // Stored by name only when a printer other than the default was chosen.
        if (settings->printerIndex() >= 0)
            printer.printerName = settings->printerName();
        writeFixed(out, Printer, encodePrinter(printer));
    }

    const QList<TDataSource *> sources = storedDataSources(form);
    for (int i = 0; i < sources.size(); ++i)
        sources[i]->setTag(i + 1);

    // Named before the rich text records and the components are written, since the reader matches
    // the two by name.
    const QList<TVARazeraRichtext *> richTexts = nameRichTexts(form);

    if (saveDatasets) {
        nameDatasets(form);
        const QByteArray section = datasetSection(form);
        out.u16(Datasets);
        out.i32(qint32(section.size()));
        out.raw(section);
    }

    QString outsideName;
    const qint16 reference = datasetReference(report, form, &outsideName);
    writeFixed(out, Report, encodeReport(report, reference));
    // The name is there only for -1, so a reader must know the reference before it can tell what
    // follows.
    if (reference == -1)
        out.shortString(outsideName);
    const QStringList description = report->descriptionLines()->lines();
    // Count and loop share one limit; a count that differed from the strings written would shift
    // everything behind them.
    out.u16(quint16(qMin<qsizetype>(description.size(), 0xFFFF)));
    for (int i = 0; i < qMin<qsizetype>(description.size(), 0xFFFF); ++i)
        out.shortString(description[i]);
    writeFont(out, *report->font());
    out.shortString(report->hint());
    out.shortString(report->name());

    QByteArray script;
    if (loader)
        for (const QString &line : loader->script()->lines())
            script += Cp1252::fromUnicode(line) + "\r\n";
    out.u16(Script);
    out.i32(qint32(script.size()));
    out.raw(script);

    if (saveDatasets)
        out.raw(queryParameterMarks(form));

    for (TVARazeraRichtext *rich : richTexts) {
        const QByteArray content = Rtf::write(*rich->document());
        out.u16(RichText);
        out.shortString(rich->name());
        out.i32(qint32(content.size()));
        out.raw(content);
    }
    out.u16(End);

    if (loader)
        loader->detachSelectionHandles();
    ComponentWriter components(form);
    for (Component *child : report->streamChildren(form))
        components.writeComponent(child);
    // No length is stored for the components, and the reader takes a section without this byte as
    // damaged.
    components.writeEndOfList();
    // Only now, as the component stream had to carry the temporary names.
    for (TVARazeraRichtext *rich : richTexts)
        if (rich->name().startsWith(QLatin1String("___")))
            rich->setName(QString());
    if (loader)
        loader->reattachSelectionHandles();

    out.raw(components.bytes());
    return stream.write(out.bytes()) == out.size();
}

#pragma once

#include "core/stream/streamerror.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

class Component;
class TDesignQuickReport;
class TQRDLoader;

// The steps of loading a report definition around the records themselves.
namespace ReportDefinitionSteps {

struct RichTextContent {
    QString name;
    QByteArray content;
};

// Unlinks bands, frees every band and element (and, with datasets, every stored data
// source with its dataset) and clears the loader's script.
void clearReport(Component *form, TQRDLoader *loader, bool withDatasets);

// Where a section of a report file begins and what its read stepped over (offsets from
// the start of the file).
struct SectionRead {
    qsizetype offset = 0;
    QList<StreamFault> *steppedOver = nullptr;
};

// Reads the dataset section's components into the form, then rebuilds and opens their
// fields. The names of datasets that could not be opened go to *failed. A section that
// is no component stream is stepped over whole.
void readDatasetSection(const QByteArray &section, const SectionRead &where, TQRDLoader *loader, Component *form,
                        QStringList *failed);

// The component section: bands and elements with the report as parent. False with
// *error when the stream is malformed.
bool readComponentSection(QByteArrayView section, const SectionRead &where, TQRDLoader *loader,
                          TDesignQuickReport *report, Component *form, StreamError *error);

void markQueryParameters(const QStringList &marks, Component *form);
void applyRichTexts(const QList<RichTextContent> &contents, Component *form);
// Data field captions, duplicate data sources and datasets nobody uses.
void tidyDatasets(Component *form);

} // namespace ReportDefinitionSteps

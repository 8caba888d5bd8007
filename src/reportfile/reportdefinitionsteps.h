#pragma once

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

// Reads the dataset section's components into the form, then rebuilds and opens their
// fields. The names of datasets that could not be opened go to *failed.
void readDatasetSection(const QByteArray &section, TQRDLoader *loader, Component *form, QStringList *failed);

// The component section: bands and elements with the report as parent. False when the
// stream is malformed.
bool readComponentSection(QByteArrayView section, TQRDLoader *loader, TDesignQuickReport *report, Component *form);

void markQueryParameters(const QStringList &marks, Component *form);
void applyRichTexts(const QList<RichTextContent> &contents, Component *form);
// Data field captions, duplicate data sources and datasets nobody uses.
void tidyDatasets(Component *form);

} // namespace ReportDefinitionSteps

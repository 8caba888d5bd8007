#pragma once

#include "datalocationpolicy.h"

#include <QHash>
#include <QString>
#include <QStringList>

class Component;
class TDataSet;

// The data a report reads when the command line loads it: a dataset naming the
// program's database ("Tavora") or a relative folder reads from the --data location;
// what any dataset then names is checked against the locations the user gave
// (DataLocationPolicy). After the load, every dataset that could not be opened is
// reported with its cause, so that a command can refuse to go on without its data.
class ReportDataSources
{
public:
    // `data` is the --data folder or URL, empty when none was given.
    ReportDataSources(const QString &data, bool allowAnyLocation);

    // For the loader's BeforeOpenDataset: points the dataset at its data, or keeps it
    // from opening when its location is not allowed.
    void pointAtData(TDataSet *dataSet);

    // One line per dataset of `form` that is shown through a data source but is not open:
    // "dataset bookings (table bookings.DAT in /data): <the engine's message>".
    QStringList unopened(Component &form) const;

private:
    QString m_data;
    DataLocationPolicy m_policy;
    QHash<const TDataSet *, QString> m_refused;   // dataset -> why its location was refused
};

/*
 * Decides where each dataset of a loaded report reads from, and explains afterwards which ones
 * stayed closed. The constructor turns the command line into a location policy, pointAtData()
 * applies it just before a dataset opens, and unopened() is asked once the load is over. The two
 * share m_refused, which keeps the reason for a dataset whose location was turned down.
 */
#include "reportdatasources.h"

#include "app/programidentity.h"
#include "core/component.h"
#include "data/databasestore.h"
#include "data/datasource.h"
#include "data/dbisamdataset.h"
#include "data/table.h"

#include <QDir>

#include <exception>

namespace {
const QString kProgramDatabase = ProgramIdentity::databaseName();
}

ReportDataSources::ReportDataSources(const QString &data, bool allowAnyLocation) : m_data(data)
{
    // Just one rule is added; with neither the permission nor a --data location the policy gets
    // none from here.
    if (allowAnyLocation)
        m_policy.allowAnyLocation();
    else if (data.contains(QLatin1String("://")))
        m_policy.allowServer(data);
    else if (!data.isEmpty())
        m_policy.allowFolder(data);
}

void ReportDataSources::pointAtData(TDataSet *dataSet)
{
    // The cast gives null for other kinds of dataset, which are left as they are.
    auto *d = qobject_cast<TDBISAMDataSet *>(dataSet);
    if (!d)
        return;
    const QString name = d->databaseName();
    // The program's database is the --data location itself (registered by the command).
    if (name.compare(kProgramDatabase, Qt::CaseInsensitive) == 0)
        return;
    QString location = name;
    // With --data /data the name "bookings" becomes /data/bookings, and "../other" becomes /other,
    // so the policy judges the folder really meant. When --data is a server address, it replaces
    // the relative name altogether.
    if (!m_data.isEmpty() && !name.contains(QLatin1String("://")) && !QDir::isAbsolutePath(name))
        location = m_data.contains(QLatin1String("://")) ? m_data : QDir::cleanPath(QDir(m_data).filePath(name));
    QString reason;
    if (!m_policy.permits(location, &reason)) {
        // A server address may hold a password; what is printed never does.
        m_refused.insert(dataSet, QStringLiteral("'%1': %2").arg(locationWithoutPassword(name), reason));
        // An empty name opens nothing; the dataset stays closed and is reported.
        d->setDatabaseName(QString());
        return;
    }
    d->setDatabaseName(location);
}

QStringList ReportDataSources::unopened(Component &form) const
{
    QStringList lines;
    for (Component *c : form.components()) {
        auto *source = qobject_cast<TDataSource *>(c);
        TDataSet *dataSet = source ? source->dataSet() : nullptr;
        // Only datasets the form itself owns are reported, not those of another owner that it
        // merely shows.
        if (!dataSet || dataSet->active() || dataSet->owner() != &form)
            continue;
        QString what = QStringLiteral("dataset %1").arg(dataSet->name());
        if (auto *table = qobject_cast<TDBISAMTable *>(dataSet))
            what += QStringLiteral(" (table %1)").arg(table->tableName());
        QString cause = m_refused.value(dataSet);
        if (cause.isEmpty()) {
            // The load keeps only that it failed; opening again gives the cause.
            try {
                dataSet->open();
                continue;
            } catch (const std::exception &e) {
                cause = QString::fromUtf8(e.what());
            }
        }
        const QString line = what + QStringLiteral(": ") + cause;
        // Two data sources on one dataset would give the same line twice.
        if (!lines.contains(line))
            lines << line;
    }
    return lines;
}

/*
 * Builds display texts for datasets and translates lists of field names to labels and back.
 * DatasetListLine puts the text of DatabaseLocationText before a table's name, and the two
 * translations share mapParts, differing only in the lookup they pass to it.
 */
#include "datasetlines.h"

#include "data/databasestore.h"
#include "data/query.h"
#include "data/session.h"
#include "data/table.h"
#include "reportfile/datasetcreation.h"
#include "reportfile/fieldlists.h"
#include "reportfile/loaderinterface.h"

#include <QDir>
#include <QStringList>

namespace {

// Drops one trailing semicolon, then maps each part: "A;B" and "A;B;" both give two parts, because
// an empty part is added only where the split did not already end in one. An empty text still
// calls map once, with an empty part.
QString mapParts(const QString &text, QString (*map)(const TDataSet *, const QString &), const TDataSet *dataset)
{
    QStringList parts = text.split(QLatin1Char(';'));
    if (!text.endsWith(QLatin1Char(';')))
        parts.append(QString());
    parts.removeLast();
    for (QString &part : parts)
        part = map(dataset, part);
    return parts.join(QLatin1Char(';'));
}

bool isServerUrl(const QString &name)
{
    return name.startsWith(QLatin1String("postgresql://"), Qt::CaseInsensitive) ||
           name.startsWith(QLatin1String("postgres://"), Qt::CaseInsensitive);
}

} // namespace

QString DatabaseLocationText(const LoaderInterface &loader, const QString &databaseName)
{
    TDBISAMSession *session = LoaderSession(loader);
    if (!databaseName.isEmpty() && session && session->findDatabase(databaseName))
        return QLatin1Char(':') + databaseName + QLatin1Char(':');
    if (databaseName.isEmpty())
        return QString();
    // Tested before the folder case, where native separators could turn the URL's slashes round.
    // The blank at the end parts the URL from the table name.
    if (isServerUrl(databaseName))
        return locationWithoutPassword(databaseName) + QLatin1Char(' ');
    const QString folder = QDir::toNativeSeparators(databaseName);
    return folder.endsWith(QDir::separator()) ? folder : folder + QDir::separator();
}

QString DatasetListLine(const LoaderInterface &loader, const TDataSet *dataset)
{
    if (!dataset)
        return QString();
    const QString closed = dataset->active() ? QString() : QStringLiteral(" (closed)");
    // The last argument cuts long names: of 25 characters a table's line keeps 20, while a query's
    // name stays whole and pushes the rest to the right.
    if (const auto *table = qobject_cast<const TDBISAMTable *>(dataset))
        return dataset->name().leftJustified(20, QLatin1Char(' '), true) + QStringLiteral("   ") +
               DatabaseLocationText(loader, table->databaseName()) + table->tableName() + closed;
    if (qobject_cast<const TDBISAMQuery *>(dataset))
        return dataset->name().leftJustified(20) + QStringLiteral("   SQL Query ") + closed;
    return dataset->name();
}

QString FieldNamesToLabels(const TDataSet *dataset, const QString &names)
{
    return mapParts(names, &LabelOfFieldName, dataset);
}

QString FieldLabelsToNames(const TDataSet *dataset, const QString &labels)
{
    return mapParts(labels, &FieldNameOfLabel, dataset);
}

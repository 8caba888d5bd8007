/*
 * Keeps a form, its report and its loader together and hands the same three to the writer and the
 * reader of report definitions. The bytes from save() can go to load() of the same or another
 * instance, through memory and without files.
 */
#pragma once

#include "reportfile/loader.h"
#include "reportfile/messagecatalogue.h"
#include "reportfile/reportdefinition.h"

#include "core/form.h"
#include "core/stringlist.h"
#include "elements/designquickreport.h"

#include <QBuffer>
#include <QByteArray>

// A report form as the print window holds one: a design-time report and a loader with
// the default message catalogue.
struct ReportForm
{
    Form form;
    TDesignQuickReport *report;
    TQRDLoader *loader;

    ReportForm()
    {
        // The form is given as owner here and for the loader, so the struct deletes neither.
        report = new TDesignQuickReport(&form);
        report->setName(QStringLiteral("QuickReport"));
        loader = new TQRDLoader(&form);
        loader->setName(QStringLiteral("Loader"));
        MessageCatalogue::fillDefault(*loader->runtimeMessages());
    }

    QByteArray save(bool datasets = true)
    {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        WriteReportDefinition(buffer, loader, datasets, report, &form);
        return buffer.data();
    }

    bool load(const QByteArray &bytes, bool datasets = true)
    {
        // QBuffer needs a non-const array that outlives it.
        QByteArray copy = bytes;
        QBuffer buffer(&copy);
        buffer.open(QIODevice::ReadOnly);
        return ReadReportDefinition(buffer, loader, datasets, QString(), report, &form);
    }

    template <typename T>
    T *find(const QString &name) const
    {
        return qobject_cast<T *>(form.findComponent(name));
    }
};

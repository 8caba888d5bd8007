/*
 * Prepares a form with its loader and loads report files into one report, which later loads reuse.
 * What is shown during a load collects in the message list, from which load() builds either the
 * messages to take or the error text.
 */
#include "clireportsession.h"

#include "app/programidentity.h"
#include "data/database.h"
#include "elements/designquickreport.h"
#include "reportfile/loader.h"
#include "reportfile/messagecatalogue.h"

#include <utility>

const QString CliReportSession::kProgramDatabase = ProgramIdentity::databaseName();

CliReportSession::CliReportSession(const QString &data) : loader(new TQRDLoader(&form))
{
    loader->setName(QStringLiteral("QRDLoader"));
    MessageCatalogue::fillDefault(*loader->runtimeMessages());
    if (!data.isEmpty()) {
        // Without a data location no database component is made at all.
        auto *database = new TDBISAMDatabase(&m_databases);
        database->setDatabaseName(kProgramDatabase);
        database->setDirectory(data);
    }
}

TDesignQuickReport *CliReportSession::report() const
{
    return loader->report();
}

bool CliReportSession::load(const QString &file, QString *error)
{
    if (!loader->report()) {
        // Told by hand: while a component is being made, its owner cannot see its class.
        auto *report = new TDesignQuickReport(&form);
        report->setName(QStringLiteral("QuickReport"));
        loader->setReport(report);
    }
    // Emptied first, so that the error below quotes this load's message and not one left from an
    // earlier load.
    messages.texts.clear();
    const bool loaded = loader->LoadFromFile(file);
    const ReportDefinitionFaults &faults = loader->lastReadFaults();
    if (loaded) {
        // What the load stepped over comes before the load's own messages.
        QStringList steppedOver;
        for (const StreamFault &fault : faults.steppedOver)
            steppedOver << fault.toString();
        // With one stepped-over fault A and one message B, the list becomes A, B.
        messages.texts = steppedOver + messages.texts;
        return true;
    }
    // The caller may pass null to go without the text. With no message collected, "a.QR2" gives
    // "a.QR2: cannot load", followed by the stream fault in brackets if one is set.
    if (error) {
        *error = QStringLiteral("%1: %2").arg(file, messages.texts.value(0, QStringLiteral("cannot load")));
        if (faults.fault.isSet())
            *error += QStringLiteral(" (%1)").arg(faults.fault.toString());
    }
    return false;
}

QStringList CliReportSession::takeMessages()
{
    // Leaves the list empty, so a second call returns nothing.
    return std::exchange(messages.texts, {});
}

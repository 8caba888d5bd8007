#pragma once

#include "clirun.h"
#include "reportfilefixture.h"

#include "data/datasource.h"
#include "data/demodatabase.h"
#include "data/registerdata.h"
#include "data/table.h"
#include "elements/designbands.h"
#include "elements/designtextelements.h"
#include "elements/registerelements.h"
#include "engine/registerengine.h"
#include "reportfile/programclasses.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStringList>

// quillon-cli as a user runs it, over report files the tests save.
inline CliResult runCli(const QStringList &args)
{
    return RunCli(QStringLiteral(QUILLON_CLI), args);
}

// Registers the classes report files name and makes a demo database of `bookings`
// bookings (no archive, no recurring ones) in `folder`.
inline void makeSmallDemoData(const QString &folder, int bookings)
{
    registerProgramClasses();
    DemoDatabaseOptions small;
    small.bookings = bookings;
    small.archived = 0;
    small.recurring = 0;
    DemoDatabase::create(folder, small);
}

// The rooms of the table "bookings.DAT" in `databaseName`, one a line on a detail band
// named Detail (700 x 20 at `top`), by a data field named Room.
struct BookingsList {
    TDBISAMTable *table;
    TVARazeraBand *detail;
    TVARazeraDBText *room;
};

inline BookingsList addBookingsList(ReportForm &r, const QString &databaseName, double top = 0)
{
    auto *table = new TDBISAMTable(&r.form);
    table->setName(QStringLiteral("bookings"));
    table->setDatabaseName(databaseName);
    table->setTableName(QStringLiteral("bookings.DAT"));
    auto *source = new TDataSource(&r.form);
    source->setName(QStringLiteral("bookingsSource"));
    source->setDataSet(table);
    r.report->setDataSet(table);
    auto *detail = new TVARazeraBand(&r.form);
    detail->setName(QStringLiteral("Detail"));
    detail->setBandType(QR::rbDetail);
    detail->setParentPanel(r.report);
    detail->setDesignRect(QRectF(0, top, 700, 20));
    auto *room = new TVARazeraDBText(&r.form);
    room->setName(QStringLiteral("Room"));
    room->setParentPanel(detail);
    room->setDataSet(table);
    room->setDataField(QStringLiteral("Room"));
    return {table, detail, room};
}

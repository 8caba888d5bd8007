#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

// The demo database of the scheduling product: the eight tables with plausible rooms,
// people, clients, topics, recurring bookings, single bookings over two years, an
// archive of the year before and the user log. The same seed gives the same data.
struct DemoDatabaseOptions
{
    quint32 seed = 20240101;
    int bookings = 3000;                // single bookings (recurring ones come on top)
    QDate firstDay = QDate(2024, 1, 1); // the bookings run over two years from here
    int archived = 800;                 // bookings of the year before, in the archive
    int recurring = 20;                 // recurring bookings, each making dated bookings
};

namespace DemoDatabase {

// The file (and table) names, in the order the program opens them.
QStringList tableNames();

// Creates the eight tables in `location` (a folder, made when missing, or a server URL)
// and fills them. Raises EDatabaseError when a table of that name exists already or the
// location cannot be reached; tables made before the failure are left in place.
void create(const QString &location, const DemoDatabaseOptions &options = DemoDatabaseOptions());

} // namespace DemoDatabase

#pragma once

#include <QString>

// Saves the benchmark's list report, made of the designer's elements, as a report file
// whose dataset reads "bookings.DAT" of the program's database "Tavora" (a table or a query
// of it), for `quillon-cli render --data FOLDER`. False when the file could not be written.
namespace ListReportFile {
bool save(const QString &fileName, bool query);
}

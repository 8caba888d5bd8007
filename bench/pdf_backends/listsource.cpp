/*
 * Creates a bookings table, reads six of its columns into ListTexts as strings, and takes the
 * paper size and margins from a default report page. The texts share one buffer, with six start
 * offsets per record in column order, which is how ListTexts::text() finds them.
 */
#include "listsource.h"

#include "../support/bookingsonly.h"

#include "data/dataerror.h"
#include "data/field.h"
#include "data/table.h"
#include "engine/reportpage.h"

#include "core/component.h"

namespace ListSource {

bool make(const QString &folder, int records, ListTexts *list, QString *error)
{
    if (!BenchData::createBookings(folder, records, error))
        return false;
    try {
        Component owner;
        auto *table = new TDBISAMTable(&owner);
        table->setDatabaseName(folder);
        table->setTableName(QStringLiteral("bookings.DAT"));
        table->open();
        const QStringList names = {QStringLiteral("Room"),    QStringLiteral("BookDate"), QStringLiteral("StartTime"),
                                   QStringLiteral("EndTime"), QStringLiteral("Persons"),  QStringLiteral("Price")};
        QList<TField *> fields;
        list->titles.clear();
        for (const QString &name : names) {
            fields << table->findField(name);
            list->titles.push_back(name.toStdString());
        }
        list->texts.clear();
        list->starts.clear();
        for (table->first(); !table->eof(); table->next())
            for (TField *field : std::as_const(fields)) {
                // Offsets are stored because the buffer may move as it grows. A two-character text
                // at 0 takes three bytes, so the next starts at 3.
                list->starts.push_back(list->texts.size());
                // A missing field gives an empty text, which keeps six entries per record.
                list->texts += field ? field->asString().toStdString() : std::string();
                list->texts += '\0';
            }
    } catch (const EDatabaseError &e) {
        *error = e.message();
        // The list may be partly filled at this point.
        return false;
    }
    const TQRPage paper(nullptr);
    const QSizeF size = paper.designPaperSize();
    list->paperWidth = size.width();
    list->paperHeight = size.height();
    list->left = paper.designLeftMargin();
    list->top = paper.designTopMargin();
    list->bottom = paper.designBottomMargin();
    return true;
}
} // namespace ListSource

/*
 * Builds the demo tables in memory and then writes them to a store. create() makes the folder if
 * needed, opens the store, has generate() fill one TableSpec per table, and creates and fills each
 * table in turn. A single DemoRandom runs through the whole of generate(), so adding, removing or
 * moving one draw changes the values drawn after it. Rows are plain value lists matched to the
 * field definitions by position, so the two must be changed together. Record numbers link the
 * tables: bookings draw person, client and topic numbers from the ranges used to build those
 * tables.
 */
#include "demodatabase.h"

#include "databasestore.h"
#include "dataerror.h"
#include "fielddefs.h"
#include "serverstore.h"
#include "tablecursor.h"

#include "platform/osservices.h"

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QImage>
#include <QTime>

namespace {

// A small generator of our own: the standard distributions differ between libraries,
// and the demo data must be the same everywhere.
class DemoRandom
{
public:
    // Xorshift turns a state of 0 into 0 again, so a zero seed is replaced by 1; otherwise each
    // draw would return 0.
    explicit DemoRandom(quint32 seed) : m_state(seed ? seed : 1) {}
    // The new state is also the result, so each call moves the sequence on by one step and never
    // returns 0.
    quint32 next()
    {
        // xorshift32
        m_state ^= m_state << 13;
        m_state ^= m_state >> 17;
        m_state ^= m_state << 5;
        return m_state;
    }
    // Gives 0 to n - 1. For n of 0 or less it returns 0 without drawing, so the sequence does not
    // advance; below(1) also returns 0 but does use up a draw.
    int below(int n) { return n <= 0 ? 0 : int(next() % quint32(n)); }
    // The list must not be empty, because below(0) gives 0 and at(0) would then be out of range.
    // The result refers into the list and is valid only as long as the list is.
    template <typename T>
    const T &pick(const QList<T> &list) { return list.at(below(int(list.size()))); }
    // Uses one draw whatever the percentage is: 0 is never true, 100 is always true, and 10 is
    // true for the draws 0 to 9.
    bool chance(int percent) { return below(100) < percent; }

private:
    quint32 m_state;
};

// Only the string fields below are given a size; the other types keep 0.
TFieldDef field(const QString &name, Db::TFieldType type, int size = 0, bool required = false)
{
    TFieldDef d;
    d.name = name;
    d.dataType = type;
    d.size = size;
    d.required = required;
    return d;
}

TIndexDef index(const QString &name, const QString &fields, int options = 0)
{
    TIndexDef d;
    d.name = name;
    d.fields = fields;
    // An empty name stands for the primary key, so Primary and Unique are added to whatever
    // options were passed. Each table here has one such index, on its number field.
    d.options = options | (name.isEmpty() ? TIndexDef::Primary | TIndexDef::Unique : 0);
    return d;
}

// The members are filled by position in the braces below, so their order matters. Each row holds
// one value per entry of fields, in the same order.
struct TableSpec
{
    QString name;
    TFieldDefs fields;
    TIndexDefs indexes;
    QList<QVector<QVariant>> rows;
};

// Shared by the room table and the bookings, so a booking's room is found in Paag.DAT. The
// capacities list in generate() runs parallel to this one and must grow with it.
const QStringList kRooms = {QStringLiteral("A1"), QStringLiteral("A2"), QStringLiteral("B1"), QStringLiteral("B2"),
                            QStringLiteral("C1"), QStringLiteral("Hall")};

// The order here is the order of the values that makeBooking returns, and the sorting in
// generate() reads BookDate and StartTime as columns 2 and 3. Archived comes last so that an
// archive row is a booking row with one value appended.
TFieldDefs bookingFields(bool archive)
{
    TFieldDefs f;
    f.add(field(QStringLiteral("BookingID"), Db::ftAutoInc));
    f.add(field(QStringLiteral("Room"), Db::ftString, 10, true));
    f.add(field(QStringLiteral("BookDate"), Db::ftDate, 0, true));
    f.add(field(QStringLiteral("StartTime"), Db::ftTime));
    f.add(field(QStringLiteral("EndTime"), Db::ftTime));
    f.add(field(QStringLiteral("PersonID"), Db::ftInteger));
    f.add(field(QStringLiteral("ClientID"), Db::ftInteger));
    f.add(field(QStringLiteral("TopicID"), Db::ftInteger));
    f.add(field(QStringLiteral("RecurID"), Db::ftInteger));
    f.add(field(QStringLiteral("Persons"), Db::ftSmallint));
    f.add(field(QStringLiteral("Price"), Db::ftCurrency));
    f.add(field(QStringLiteral("Confirmed"), Db::ftBoolean));
    f.add(field(QStringLiteral("Notes"), Db::ftMemo));
    f.add(field(QStringLiteral("Created"), Db::ftDateTime));
    if (archive)
        f.add(field(QStringLiteral("Archived"), Db::ftDateTime));
    return f;
}

// Draws a 16 by 16 tile with a black diagonal and returns it as PNG bytes. The hue comes from the
// number, so no random draw is used: number 3 gives 141, and number 24 gives 1128 % 360 = 48.
QByteArray logoPicture(int number)
{
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(QColor::fromHsv((number * 47) % 360, 160, 220));
    for (int i = 0; i < 16; ++i)
        image.setPixel(i, i, qRgb(0, 0, 0));
    QByteArray bytes;
    // The buffer writes straight into bytes, so the array holds the complete picture once save
    // returns.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

struct Generated
{
    QList<TableSpec> tables;
};

// Tables that others refer to are built before the bookings, since the bookings need their row
// counts. Nothing is written to a store here; the result is only data.
Generated generate(const DemoDatabaseOptions &o)
{
    DemoRandom rng(o.seed);
    Generated g;

    // People, with an apostrophe among the names on purpose.
    const QStringList firstNames = {QStringLiteral("Anna"), QStringLiteral("Ben"), QStringLiteral("Clara"), QStringLiteral("David"),
                                    QStringLiteral("Eva"), QStringLiteral("Frank"), QStringLiteral("Greta"), QStringLiteral("Hugo"),
                                    QStringLiteral("Ines"), QStringLiteral("Jonas"), QStringLiteral("Karin"), QStringLiteral("Lukas")};
    const QStringList lastNames = {QStringLiteral("Adler"), QStringLiteral("Berger"), QStringLiteral("O'Neil"), QStringLiteral("Hofmann"),
                                   QStringLiteral("Keller"), QStringLiteral("Lang"), QStringLiteral("Meyer"), QStringLiteral("Novak"),
                                   QStringLiteral("Peters"), QStringLiteral("Roth"), QStringLiteral("Schmid"), QStringLiteral("Vogel")};
    const QStringList departments = {QStringLiteral("Sales"), QStringLiteral("Training"), QStringLiteral("Finance"),
                                     QStringLiteral("Reception"), QStringLiteral("Management")};
    TableSpec people{QStringLiteral("People.DAT"), {}, {}, {}};
    people.fields.add(field(QStringLiteral("PersonID"), Db::ftAutoInc));
    people.fields.add(field(QStringLiteral("LastName"), Db::ftString, 30, true));
    people.fields.add(field(QStringLiteral("FirstName"), Db::ftString, 30));
    people.fields.add(field(QStringLiteral("Department"), Db::ftString, 20));
    people.fields.add(field(QStringLiteral("Phone"), Db::ftString, 20));
    people.fields.add(field(QStringLiteral("Email"), Db::ftString, 60));
    people.fields.add(field(QStringLiteral("Photo"), Db::ftString, 80));
    people.fields.add(field(QStringLiteral("Active"), Db::ftBoolean));
    people.indexes.add(index(QString(), QStringLiteral("PersonID")));
    people.indexes.add(index(QStringLiteral("ByName"), QStringLiteral("LastName;FirstName"), TIndexDef::CaseInsensitive));
    // Bookings draw PersonID from 1 to this count, and the rows are numbered the same way, so each
    // reference finds a person.
    const int personCount = 40;
    for (int i = 1; i <= personCount; ++i) {
        const QString first = rng.pick(firstNames);
        const QString department = rng.pick(departments);
        const int phone = 1000 + rng.below(9000);
        const bool active = !rng.chance(10);
        // Person 3 is fixed so that a name with an apostrophe occurs whatever the seed. No last
        // name is drawn for that row, so removing the special case would shift all later data.
        const QString last = i == 3 ? QStringLiteral("O'Neil") : rng.pick(lastNames);
        QString mailName = (first + u'.' + last).toLower();
        mailName.remove(u'\'');
        people.rows.append({i, last, first, department, QStringLiteral("+49 30 %1").arg(phone),
                            QString(mailName + QStringLiteral("@example.com")), QStringLiteral("photos/person%1.png").arg(i), active});
    }

    const QStringList companies = {QStringLiteral("Nordwind GmbH"), QStringLiteral("Blue Harbour Ltd"), QStringLiteral("Kranich & Sohn"),
                                   QStringLiteral("Atlas Consulting"), QStringLiteral("Meridian Foods"), QStringLiteral("Orion Software"),
                                   QStringLiteral("Lindenhof Hotel"), QStringLiteral("Seeblick AG"), QStringLiteral("Polar Logistics"),
                                   QStringLiteral("Rheinland Bau")};
    const QStringList cities = {QStringLiteral("Berlin"), QStringLiteral("Hamburg"), QStringLiteral("Munich"), QStringLiteral("Cologne"),
                                QStringLiteral("Vienna"), QStringLiteral("Zurich")};
    TableSpec clients{QStringLiteral("Clients.DAT"), {}, {}, {}};
    clients.fields.add(field(QStringLiteral("ClientID"), Db::ftAutoInc));
    clients.fields.add(field(QStringLiteral("Company"), Db::ftString, 50, true));
    clients.fields.add(field(QStringLiteral("Contact"), Db::ftString, 40));
    clients.fields.add(field(QStringLiteral("City"), Db::ftString, 30));
    clients.fields.add(field(QStringLiteral("Phone"), Db::ftString, 20));
    clients.fields.add(field(QStringLiteral("Notes"), Db::ftMemo));
    clients.fields.add(field(QStringLiteral("Logo"), Db::ftGraphic));
    clients.indexes.add(index(QString(), QStringLiteral("ClientID")));
    clients.indexes.add(index(QStringLiteral("ByCompany"), QStringLiteral("Company"), TIndexDef::CaseInsensitive));
    const int clientCount = 25;
    for (int i = 1; i <= clientCount; ++i) {
        // The first ten clients take the listed companies in order, without a draw. Later ones
        // join the first word of a drawn company to their own number, so client 11 might be "Atlas
        // 11", which keeps the names distinct.
        const QString company = i <= companies.size() ? companies.at(i - 1)
                                                      : QStringLiteral("%1 %2").arg(rng.pick(companies).section(u' ', 0, 0)).arg(i);
        const QString contactFirst = rng.pick(firstNames);
        const QString contact = contactFirst + u' ' + rng.pick(lastNames);
        // The draws inside these braces run from left to right, as the language guarantees for a
        // braced list, so reordering the columns would change the data. Each third client, 3 to
        // 24, gets a logo; the others hold null.
        clients.rows.append({i, company, contact, rng.pick(cities),
                             QStringLiteral("+49 40 %1").arg(2000 + rng.below(7000)),
                             QStringLiteral("Customer since %1.\r\nPrefers room %2.").arg(2015 + rng.below(9)).arg(rng.pick(kRooms)),
                             i % 3 == 0 ? QVariant(logoPicture(i)) : QVariant()});
    }

    const QStringList topicNames = {QStringLiteral("Sales meeting"), QStringLiteral("Training"), QStringLiteral("Workshop"),
                                    QStringLiteral("Job interview"), QStringLiteral("Board meeting"), QStringLiteral("Customer visit"),
                                    QStringLiteral("Project review"), QStringLiteral("Team lunch"), QStringLiteral("Seminar"),
                                    QStringLiteral("Presentation"), QStringLiteral("Planning"), QStringLiteral("Video conference"),
                                    QStringLiteral("Budget"), QStringLiteral("Onboarding"), QStringLiteral("Retrospective")};
    const QStringList categories = {QStringLiteral("Internal"), QStringLiteral("External"), QStringLiteral("Education")};
    TableSpec topics{QStringLiteral("Topics.DAT"), {}, {}, {}};
    topics.fields.add(field(QStringLiteral("TopicID"), Db::ftAutoInc));
    topics.fields.add(field(QStringLiteral("Topic"), Db::ftString, 40, true));
    topics.fields.add(field(QStringLiteral("Category"), Db::ftString, 20));
    topics.indexes.add(index(QString(), QStringLiteral("TopicID")));
    // Categories go round by record number, starting from the second: topic 1 is External, 2 is
    // Education, 3 is Internal. No random draw is involved.
    for (int i = 1; i <= topicNames.size(); ++i)
        topics.rows.append({i, topicNames.at(i - 1), categories.at(i % categories.size())});

    TableSpec paag{QStringLiteral("Paag.DAT"), {}, {}, {}};
    paag.fields.add(field(QStringLiteral("PaagID"), Db::ftAutoInc));
    paag.fields.add(field(QStringLiteral("Room"), Db::ftString, 10, true));
    paag.fields.add(field(QStringLiteral("Capacity"), Db::ftSmallint));
    paag.fields.add(field(QStringLiteral("HourRate"), Db::ftCurrency));
    paag.fields.add(field(QStringLiteral("Equipment"), Db::ftMemo));
    paag.indexes.add(index(QString(), QStringLiteral("PaagID")));
    paag.indexes.add(index(QStringLiteral("ByRoom"), QStringLiteral("Room"), TIndexDef::Unique));
    // One capacity per entry of kRooms, in the same order; a shorter list would be read past its
    // end in the loop below.
    const QList<int> capacities = {8, 12, 6, 10, 20, 120};
    // The hourly rate is 25 plus 2.5 per seat: 8 seats cost 45 and the hall with 120 seats costs
    // 325. Rooms at odd positions (A2, B2 and Hall) also list video conference equipment.
    for (int i = 0; i < kRooms.size(); ++i)
        paag.rows.append({i + 1, kRooms.at(i), capacities.at(i), 25.0 + 5.0 * capacities.at(i) / 2,
                          QStringLiteral("Projector\r\nWhiteboard%1").arg(i % 2 ? QStringLiteral("\r\nVideo conference") : QString())});

    // Recurring bookings and the dated bookings they make.
    TableSpec recur{QStringLiteral("Recur.DAT"), {}, {}, {}};
    recur.fields.add(field(QStringLiteral("RecurID"), Db::ftAutoInc));
    recur.fields.add(field(QStringLiteral("Room"), Db::ftString, 10, true));
    recur.fields.add(field(QStringLiteral("Pattern"), Db::ftString, 10));
    recur.fields.add(field(QStringLiteral("Weekday"), Db::ftSmallint));
    recur.fields.add(field(QStringLiteral("StartTime"), Db::ftTime));
    recur.fields.add(field(QStringLiteral("EndTime"), Db::ftTime));
    recur.fields.add(field(QStringLiteral("FirstDate"), Db::ftDate));
    recur.fields.add(field(QStringLiteral("LastDate"), Db::ftDate));
    recur.fields.add(field(QStringLiteral("PersonID"), Db::ftInteger));
    recur.fields.add(field(QStringLiteral("TopicID"), Db::ftInteger));
    recur.fields.add(field(QStringLiteral("ClientID"), Db::ftInteger));
    recur.indexes.add(index(QString(), QStringLiteral("RecurID")));

    TableSpec bookings{QStringLiteral("bookings.DAT"), bookingFields(false), {}, {}};
    bookings.indexes.add(index(QString(), QStringLiteral("BookingID")));
    bookings.indexes.add(index(QStringLiteral("ByDate"), QStringLiteral("BookDate;StartTime")));
    bookings.indexes.add(index(QStringLiteral("ByRoom"), QStringLiteral("Room;BookDate;StartTime")));
    bookings.indexes.add(index(QStringLiteral("ByPerson"), QStringLiteral("PersonID;BookDate")));
    // Both ends count as booking days. From 1 January 2024 the last day is 31 December 2025, which
    // gives 730 + 1 = 731 days, so below(days) can reach the last day but not pass it.
    const QDate lastDay = o.firstDay.addYears(2).addDays(-1);
    const int days = int(o.firstDay.daysTo(lastDay)) + 1;
    // Two of the six entries are empty, so about a third of the bookings have no note; makeBooking
    // stores those as null instead of an empty text.
    const QStringList notes = {QString(), QString(), QStringLiteral("Coffee and water for all."), QStringLiteral("Needs projector."),
                               QStringLiteral("Lunch at 12:30.\r\nVegetarian option."), QStringLiteral("Guests arrive at reception.")};
    // Builds one row in the order of bookingFields(false). It takes seven draws from the shared
    // generator, each in a statement of its own, so the number of bookings made affects everything
    // generated later. Callers pass 0 as id and number the rows after sorting.
    auto makeBooking = [&](int id, const QString &room, const QDate &date, const QTime &start, int minutes, int person,
                           QVariant client, int topic, QVariant recurId) -> QVector<QVariant> {
        const int persons = 2 + rng.below(10);
        // The hourly price runs from 20 to 45 in steps of 5, drawn apart from the room's HourRate:
        // 90 minutes at 30 come to 45.
        const double price = double(minutes) / 60.0 * (20 + 5 * rng.below(6));
        // The booking is entered 1 to 30 days before it takes place, so Created always lies on an
        // earlier day than BookDate.
        const QDate createdDay = date.addDays(-1 - rng.below(30));
        const int createdHour = 8 + rng.below(9);
        const QDateTime created(createdDay, QTime(createdHour, rng.below(60)));
        const bool confirmed = rng.chance(85);
        const QString note = rng.pick(notes);
        // QTime wraps round at midnight, so start plus duration must stay within the day. The
        // latest case below is 17:45 plus 180 minutes, which ends at 20:45.
        return {id, room, date, start, start.addSecs(minutes * 60), person, client, topic, recurId, persons,
                price, confirmed, note.isEmpty() ? QVariant() : QVariant(note), created};
    };
    QList<QVector<QVariant>> dated;
    // Each pass writes one Recur row and then the dated bookings that follow from it, all sharing
    // its room, times, person, client and topic and carrying its number as RecurID.
    for (int r = 1; r <= o.recurring; ++r) {
        const QString room = rng.pick(kRooms);
        const int weekday = 1 + rng.below(5);
        const QTime start(8 + rng.below(9), rng.chance(50) ? 0 : 30);
        const int minutes = 60 * (1 + rng.below(2));
        // The series starts in the first half of the two years, leaving room for it to run 60 to
        // 359 days.
        const QDate first = o.firstDay.addDays(rng.below(days / 2));
        const QDate planned = first.addDays(60 + rng.below(300));
        // Keeps the series within the booked period. With the present ranges it ends at most 364 +
        // 359 = 723 days after the first day, so the limit only takes hold if those ranges are
        // widened.
        const QDate last = planned > lastDay ? lastDay : planned;
        const bool monthly = rng.chance(30);
        const int person = 1 + rng.below(personCount), topic = 1 + rng.below(int(topicNames.size())), client = 1 + rng.below(clientCount);
        recur.rows.append({r, room, monthly ? QStringLiteral("Monthly") : QStringLiteral("Weekly"), weekday, start,
                           start.addSecs(minutes * 60), first, last, person, topic, client});
        QDate d = first;
        // Moves forward by at most six days to the wanted weekday, 1 for Monday to 5 for Friday.
        // FirstDate keeps the drawn day, so it may lie before the first booking: a start on Monday
        // 1 January 2024 with weekday 3 first books 3 January. As a series lasts at least 60 days,
        // one date or more always follows.
        while (d.dayOfWeek() != weekday)
            d = d.addDays(1);
        // A monthly series steps by 28 days, not by calendar month, so it stays on the same
        // weekday.
        for (; d <= last; d = monthly ? d.addDays(28) : d.addDays(7))
            dated.append(makeBooking(0, room, d, start, minutes, person, client, topic, r));
    }
    for (int i = 0; i < o.bookings; ++i) {
        QDate d = o.firstDay.addDays(rng.below(days));
        // Four in five weekend bookings move to the following Monday: Saturday is day 6 and gains
        // 2 days, Sunday is day 7 and gains 1. The chance is drawn for weekend dates only, so the
        // number of draws per booking varies.
        if (d.dayOfWeek() > 5 && rng.chance(80))
            d = d.addDays(8 - d.dayOfWeek());
        // The move to Monday can pass the end of the period when the last day falls on a weekend;
        // such a booking is put back on the last day.
        if (d > lastDay)
            d = lastDay;
        // One draw per statement: the order of arguments is not fixed by the language.
        const int hour = 7 + rng.below(11);
        const QTime start(hour, 15 * rng.below(4));
        const QString room = rng.pick(kRooms);
        const int minutes = 30 * (1 + rng.below(6));
        const int person = 1 + rng.below(personCount);
        // About 60 percent have a client; the others hold null, not 0, so no booking points to a
        // client number that does not exist.
        const QVariant client = rng.chance(60) ? QVariant(1 + rng.below(clientCount)) : QVariant();
        const int topic = 1 + rng.below(int(topicNames.size()));
        dated.append(makeBooking(0, room, d, start, minutes, person, client, topic, QVariant()));
    }
    // Record numbers in date order, as the scheduling product hands them out.
    std::stable_sort(dated.begin(), dated.end(), [](const QVector<QVariant> &a, const QVector<QVariant> &b) {
        // Compares BookDate (column 2), then StartTime (column 3). Bookings equal in both keep the
        // order they were made in, recurring ones first, because the sort is stable.
        return a.at(2).toDate() != b.at(2).toDate() ? a.at(2).toDate() < b.at(2).toDate() : a.at(3).toTime() < b.at(3).toTime();
    });
    // Replaces the 0 in column 0 with 1, 2, 3 and so on. This has to follow the sort, or the
    // numbers would not rise with the date.
    for (int i = 0; i < dated.size(); ++i)
        dated[i][0] = i + 1;
    bookings.rows = dated;

    TableSpec archive{QStringLiteral("archive.DAT"), bookingFields(true), {}, {}};
    archive.indexes.add(index(QString(), QStringLiteral("BookingID")));
    archive.indexes.add(index(QStringLiteral("ByDate"), QStringLiteral("BookDate;StartTime")));
    QList<QVector<QVariant>> old;
    for (int i = 0; i < o.archived; ++i) {
        // Covers the 365 days before the first day: the offset runs from -365 to -1, so no
        // archived booking falls into the current period. For 1 January 2024 that is the whole of
        // 2023.
        const QDate d = o.firstDay.addDays(-365 + rng.below(365));
        const QString room = rng.pick(kRooms);
        const QTime start(8 + rng.below(9), 0);
        const int person = 1 + rng.below(personCount);
        const int topic = 1 + rng.below(int(topicNames.size()));
        QVector<QVariant> row = makeBooking(0, room, d, start, 60, person, QVariant(), topic, QVariant());
        // Fills the extra Archived column, so it must be the last value. All rows get the same
        // moment, 02:00 on the first day.
        row.append(QDateTime(o.firstDay, QTime(2, 0)));
        old.append(row);
    }
    std::stable_sort(old.begin(), old.end(), [](const QVector<QVariant> &a, const QVector<QVariant> &b) {
        // Only the date counts here, so bookings of one day stay in the order they were drawn and
        // not by start time.
        return a.at(2).toDate() < b.at(2).toDate();
    });
    // Archive numbers start at 100001, which keeps them apart from those in bookings.DAT as long
    // as that table has no more than 100000 rows.
    for (int i = 0; i < old.size(); ++i)
        old[i][0] = 100000 + i + 1;
    archive.rows = old;

    // These two rows are fixed and use no draws; only their dates depend on the options, through
    // the last day.
    TableSpec users{QStringLiteral("Users.Dat"), {}, {}, {}};
    users.fields.add(field(QStringLiteral("UserID"), Db::ftAutoInc));
    users.fields.add(field(QStringLiteral("LoginID"), Db::ftString, 30));
    users.fields.add(field(QStringLiteral("FullName"), Db::ftString, 40));
    users.fields.add(field(QStringLiteral("LastIn"), Db::ftDateTime));
    users.fields.add(field(QStringLiteral("LastOut"), Db::ftDateTime));
    users.fields.add(field(QStringLiteral("Rights"), Db::ftInteger));
    users.indexes.add(index(QString(), QStringLiteral("UserID")));
    users.indexes.add(index(QStringLiteral("ByLogin"), QStringLiteral("LoginID"), TIndexDef::CaseInsensitive));
    users.rows.append({1, QStringLiteral("admin"), QStringLiteral("Administrator"), QDateTime(lastDay, QTime(8, 0)),
                       QDateTime(lastDay, QTime(17, 30)), 255});
    users.rows.append({2, QStringLiteral("reception"), QStringLiteral("Front desk"), QDateTime(lastDay, QTime(7, 45)),
                       QDateTime(lastDay, QTime(16, 0)), 3});

    // This is the order in which create() makes the tables. It matches tableNames(), which is a
    // separate list, so a new table has to be entered in both.
    g.tables = {archive, bookings, people, recur, clients, topics, paag, users};
    return g;
}

} // namespace

QStringList DemoDatabase::tableNames()
{
    return {QStringLiteral("archive.DAT"), QStringLiteral("bookings.DAT"), QStringLiteral("People.DAT"),
            QStringLiteral("Recur.DAT"), QStringLiteral("Clients.DAT"), QStringLiteral("Topics.DAT"),
            QStringLiteral("Paag.DAT"), QStringLiteral("Users.Dat")};
}

void DemoDatabase::create(const QString &location, const DemoDatabaseOptions &options)
{
    // Only a folder is created here, with any missing parents. A folder that exists already counts
    // as success, so the demo tables can go in beside other files.
    if (!IsServerLocation(location) && !QDir().mkpath(location))
        throw EDatabaseError(QStringLiteral("Cannot create the folder '%1'").arg(location));
    std::unique_ptr<DatabaseStore> store = DatabaseStore::openStore(location);
    // All rows are generated before the first table is made, so the loop below only writes.
    const Generated g = generate(options);
    QStringList names;
    for (const TableSpec &t : g.tables) {
        // The cursor lives for one pass, so each is released before the next table is begun. An
        // exception leaves the loop at once: earlier tables stay, and the reading role is not set
        // up.
        std::unique_ptr<TableCursor> cursor = store->newTable(t.name, 1500);
        cursor->create(t.fields, t.indexes);
        // The fields are passed again because the values in each row are matched to them by
        // position.
        cursor->insertMany(t.fields, t.rows);
        // Collected for the reading role below, which is granted after the loop, when the list is
        // complete. For a folder the list is not used.
        names << t.name;
    }
    // Report SQL on a server reads as a role of its own that may read these tables only.
    if (auto *server = dynamic_cast<ServerStore *>(store.get()))
        server->createReadingRole(server->reportRole().isEmpty() ? ServerStore::defaultReportRole() : server->reportRole(),
                                  names);
}

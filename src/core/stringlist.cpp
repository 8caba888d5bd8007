#include "stringlist.h"

#include "filer.h"

#include <algorithm>
#include <numeric>

QObject *TStringList::objectAt(int index) const
{
    return index >= 0 && index < m_objects.size() ? m_objects.at(index).data() : nullptr;
}

int TStringList::findSorted(const QString &line, bool *found) const
{
    int lo = 0, hi = count() - 1;
    *found = false;
    while (lo <= hi) {
        const int mid = (lo + hi) / 2;
        const int c = m_lines.at(mid).compare(line, Qt::CaseInsensitive);
        if (c < 0) {
            lo = mid + 1;
        } else {
            hi = mid - 1;
            if (c == 0)
                *found = true;
        }
    }
    return lo;
}

int TStringList::add(const QString &line, QObject *object)
{
    int index = count();
    if (m_sorted) {
        bool found = false;
        index = findSorted(line, &found);
        if (found && m_duplicates == Duplicates::Ignore)
            return -1;
        if (found && m_duplicates == Duplicates::Error)
            return -1;
    }
    m_lines.insert(index, line);
    m_objects.insert(index, QPointer<QObject>(object));
    Q_EMIT changed();
    return index;
}

void TStringList::insert(int index, const QString &line, QObject *object)
{
    index = std::clamp(index, 0, count());
    m_lines.insert(index, line);
    m_objects.insert(index, QPointer<QObject>(object));
    Q_EMIT changed();
}

void TStringList::set(int index, const QString &line)
{
    if (index < 0 || index >= count() || m_lines.at(index) == line)
        return;
    m_lines[index] = line;
    Q_EMIT changed();
}

void TStringList::setObject(int index, QObject *object)
{
    if (index >= 0 && index < count())
        m_objects[index] = object;
}

void TStringList::removeAt(int index)
{
    if (index < 0 || index >= count())
        return;
    m_lines.removeAt(index);
    m_objects.removeAt(index);
    Q_EMIT changed();
}

void TStringList::move(int from, int to)
{
    if (from == to || from < 0 || to < 0 || from >= count() || to >= count())
        return;
    m_lines.move(from, to);
    m_objects.move(from, to);
    Q_EMIT changed();
}

void TStringList::exchange(int a, int b)
{
    if (a == b || a < 0 || b < 0 || a >= count() || b >= count())
        return;
    m_lines.swapItemsAt(a, b);
    m_objects.swapItemsAt(a, b);
    Q_EMIT changed();
}

void TStringList::clear()
{
    if (m_lines.isEmpty())
        return;
    m_lines.clear();
    m_objects.clear();
    Q_EMIT changed();
}

void TStringList::setLines(const QStringList &lines)
{
    m_lines.clear();
    m_objects.clear();
    const bool wasSorted = m_sorted;
    m_sorted = false;
    for (const QString &l : lines) {
        m_lines.append(l);
        m_objects.append(QPointer<QObject>());
    }
    m_sorted = wasSorted;
    if (m_sorted)
        sort();
    Q_EMIT changed();
}

void TStringList::addStrings(const QStringList &lines)
{
    for (const QString &l : lines)
        add(l);
}

int TStringList::indexOf(const QString &line) const
{
    for (int i = 0; i < count(); ++i)
        if (m_lines.at(i).compare(line, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int TStringList::indexOfObject(const QObject *object) const
{
    for (int i = 0; i < count(); ++i)
        if (m_objects.at(i).data() == object)
            return i;
    return -1;
}

QString TStringList::name(int index) const
{
    const QString line = at(index);
    const int eq = line.indexOf(u'=');
    return eq < 0 ? line : line.left(eq);
}

QString TStringList::valueFromIndex(int index) const
{
    const QString line = at(index);
    const int eq = line.indexOf(u'=');
    return eq < 0 ? QString() : line.mid(eq + 1);
}

int TStringList::indexOfName(const QString &name) const
{
    for (int i = 0; i < count(); ++i) {
        const QString &line = m_lines.at(i);
        const int eq = line.indexOf(u'=');
        if (eq >= 0 && QStringView(line).left(eq).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QString TStringList::value(const QString &name) const
{
    const int i = indexOfName(name);
    return i < 0 ? QString() : valueFromIndex(i);
}

void TStringList::setValue(const QString &name, const QString &value)
{
    const int i = indexOfName(name);
    if (value.isEmpty()) {
        removeAt(i);
        return;
    }
    if (i < 0)
        add(name + u'=' + value);
    else
        set(i, name + u'=' + value);
}

QString TStringList::text() const
{
    QString result;
    for (const QString &l : m_lines) {
        result += l;
        result += QLatin1String("\r\n");
    }
    return result;
}

void TStringList::setText(const QString &text)
{
    QStringList lines;
    QString current;
    bool pending = false;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'\r' || c == u'\n') {
            lines << current;
            current.clear();
            pending = false;
            if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
                ++i;
        } else {
            current += c;
            pending = true;
        }
    }
    if (pending)
        lines << current;
    setLines(lines);
}

QString TStringList::commaText() const
{
    QStringList parts;
    for (const QString &l : m_lines) {
        bool quote = l.isEmpty();
        for (QChar c : l)
            if (c.unicode() <= u' ' || c == u',' || c == u'"')
                quote = true;
        if (quote) {
            QString q = l;
            q.replace(u'"', QLatin1String("\"\""));
            parts << u'"' + q + u'"';
        } else {
            parts << l;
        }
    }
    return parts.join(u',');
}

void TStringList::setSorted(bool sorted)
{
    if (m_sorted == sorted)
        return;
    m_sorted = sorted;
    if (sorted)
        sort();
}

void TStringList::sort()
{
    std::vector<int> order(m_lines.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [this](int a, int b) {
        return m_lines.at(a).compare(m_lines.at(b), Qt::CaseInsensitive) < 0;
    });
    QStringList lines;
    QList<QPointer<QObject>> objects;
    for (int i : order) {
        lines << m_lines.at(i);
        objects << m_objects.at(i);
    }
    m_lines = lines;
    m_objects = objects;
    Q_EMIT changed();
}

bool TStringList::assign(const Persistent *other)
{
    const auto *s = qobject_cast<const TStringList *>(other);
    if (!s)
        return false;
    m_lines = s->m_lines;
    m_objects = s->m_objects;
    Q_EMIT changed();
    return true;
}

void TStringList::defineProperties(Filer &filer)
{
    filer.defineStringList(QStringLiteral("Strings"), this);
}

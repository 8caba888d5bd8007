// Moving over the visible records, finding records and the work done after each move.
#include "dataset.h"

#include "dataerror.h"
#include "datasource.h"
#include "field.h"
#include "fieldconvert.h"
#include "filterexpression.h"

// --- navigation -------------------------------------------------------------------

void TDataSet::first()
{
    checkActive();
    if (m_state == Db::dsEdit || m_state == Db::dsInsert)
        post();
    m_current = m_visible.isEmpty() ? -1 : 0;
    m_bof = true;
    m_eof = m_visible.isEmpty();
    afterMove();
}

void TDataSet::last()
{
    checkActive();
    if (m_state == Db::dsEdit || m_state == Db::dsInsert)
        post();
    m_current = int(m_visible.size()) - 1;
    m_eof = true;
    m_bof = m_visible.isEmpty();
    afterMove();
}

void TDataSet::next()
{
    moveBy(1);
}

void TDataSet::prior()
{
    moveBy(-1);
}

int TDataSet::moveBy(int distance)
{
    checkActive();
    if (m_state == Db::dsEdit || m_state == Db::dsInsert)
        post();
    if (distance == 0 || m_visible.isEmpty())
        return 0;
    const int target = m_current + distance;
    const int count = int(m_visible.size());
    const int clamped = qBound(0, target, count - 1);
    const int moved = clamped - m_current;
    m_eof = target >= count;
    m_bof = target < 0;
    if (moved == 0)
        return 0;
    m_current = clamped;
    afterMove();
    return moved;
}

int TDataSet::recordCount() const
{
    return active() ? int(m_visible.size()) : 0;
}

int TDataSet::recNo() const
{
    if (m_state == Db::dsInsert)
        return 0;
    return m_current + 1;
}

void TDataSet::setRecNo(int recNo)
{
    checkActive();
    if (recNo < 1 || recNo > m_visible.size())
        return;
    moveBy(recNo - 1 - m_current);
}

QVariant TDataSet::bookmark() const
{
    if (!active() || m_current < 0)
        return QVariant();
    return m_visible.at(m_current);
}

bool TDataSet::gotoBookmark(const QVariant &mark)
{
    checkActive();
    if (!mark.isValid())
        return false;
    const int at = int(m_visible.indexOf(mark.toInt()));
    if (at < 0)
        return false;
    if (m_state == Db::dsEdit || m_state == Db::dsInsert)
        post();
    m_current = at;
    m_bof = m_eof = false;
    afterMove();
    return true;
}

namespace {

bool sameValue(const QVariant &stored, Db::TFieldType type, const QVariant &wanted, bool caseInsensitive)
{
    const QVariant a = FieldConvert::fromStorage(type, stored);
    if (a.isNull() || wanted.isNull())
        return a.isNull() && wanted.isNull();
    QVariant b;
    try {
        b = FieldConvert::toType(type, wanted, 0);
    } catch (const EDatabaseError &) {
        return false;
    }
    if (a.typeId() == QMetaType::QString)
        return QString::compare(a.toString(), b.toString(), caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive) == 0;
    return QVariant::compare(a, b) == QPartialOrdering::Equivalent;
}

} // namespace

bool TDataSet::locate(const QString &keyFields, const QVariantList &values, bool caseInsensitive)
{
    checkActive();
    const QStringList names = keyFields.split(u';', Qt::SkipEmptyParts);
    QVector<int> columns;
    for (const QString &n : names) {
        const int c = m_fieldDefs.indexOf(n.trimmed());
        if (c < 0)
            throw EDatabaseError(QStringLiteral("%1: Field '%2' not found").arg(displayName(), n.trimmed()));
        columns.append(c);
    }
    if (columns.size() != values.size())
        return false;
    for (int i = 0; i < m_visible.size(); ++i) {
        const Record &r = m_records.at(m_visible.at(i));
        bool all = true;
        for (int k = 0; k < columns.size() && all; ++k)
            all = sameValue(r.values.at(columns.at(k)), m_fieldDefs.at(columns.at(k)).dataType, values.at(k), caseInsensitive);
        if (all) {
            if (m_state == Db::dsEdit || m_state == Db::dsInsert)
                post();
            m_current = i;
            m_bof = m_eof = false;
            afterMove();
            return true;
        }
    }
    return false;
}

QVariant TDataSet::lookup(const QString &keyFields, const QVariantList &values, const QString &resultFields)
{
    if (!active())
        return QVariant();
    const QStringList names = keyFields.split(u';', Qt::SkipEmptyParts);
    QVector<int> columns;
    for (const QString &n : names) {
        const int c = m_fieldDefs.indexOf(n.trimmed());
        if (c < 0)
            return QVariant();
        columns.append(c);
    }
    const QStringList results = resultFields.split(u';', Qt::SkipEmptyParts);
    if (columns.size() != values.size() || results.isEmpty())
        return QVariant();
    for (int index : std::as_const(m_visible)) {
        const Record &r = m_records.at(index);
        bool all = true;
        for (int k = 0; k < columns.size() && all; ++k)
            all = sameValue(r.values.at(columns.at(k)), m_fieldDefs.at(columns.at(k)).dataType, values.at(k), false);
        if (!all)
            continue;
        QVariantList out;
        for (const QString &res : results) {
            const int c = m_fieldDefs.indexOf(res.trimmed());
            out.append(c < 0 ? QVariant() : FieldConvert::fromStorage(m_fieldDefs.at(c).dataType, r.values.at(c)));
        }
        return out.size() == 1 ? out.first() : QVariant(out);
    }
    return QVariant();
}

void TDataSet::afterMove()
{
    calculateFields();
    AfterScroll(this);
    if (m_disableCount == 0)
        for (TDataSource *source : std::as_const(m_dataSources))
            source->notifyRecordChanged();
}

void TDataSet::enableControls()
{
    if (m_disableCount > 0 && --m_disableCount == 0 && active())
        for (TDataSource *source : std::as_const(m_dataSources))
            source->notifyRecordChanged();
}

void TDataSet::calculateFields()
{
    if (m_calcValues.isEmpty())
        return;
    m_calcValues.fill(QVariant());
    if (m_current < 0 && m_state != Db::dsInsert)
        return;
    for (TField *field : std::as_const(m_fields)) {
        if (!field->isLookup() || !field->lookupDataSet())
            continue;
        QVariantList keys;
        for (const QString &k : field->keyFields().split(u';', Qt::SkipEmptyParts)) {
            TField *keyField = findField(k.trimmed());
            keys.append(keyField ? keyField->value() : QVariant());
        }
        m_calcValues[field->m_slot] = field->lookupDataSet()->lookup(field->lookupKeyFields(), keys, field->lookupResultField());
    }
    if (OnCalcFields.isAssigned()) {
        const Db::TDataSetState saved = m_state;
        m_state = Db::dsCalcFields;
        try {
            OnCalcFields(this);
        } catch (...) {
            m_state = saved;
            throw;
        }
        m_state = saved;
    }
}

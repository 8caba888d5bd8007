#include "bandstacking.h"

#include "engine/bands.h"
#include "engine/fill/bandstack.h"
#include "engine/quickrep.h"

#include <QStringList>

namespace {
// Band properties that decide where bands lie.
bool movesBands(const QString &property)
{
    static const QStringList names{QStringLiteral("Height"),     QStringLiteral("Top"),
                                   QStringLiteral("Left"),       QStringLiteral("Width"),
                                   QStringLiteral("BandType"),   QStringLiteral("ParentBand"),
                                   QStringLiteral("FooterBand"), QStringLiteral("HeaderBand"),
                                   QStringLiteral("PrintBefore"), QStringLiteral("Master")};
    return names.contains(property, Qt::CaseInsensitive);
}

bool beingRead(const QObject *object)
{
    auto *c = qobject_cast<const Component *>(object);
    return c && (c->hasState(Component::Reading) || c->hasState(Component::Loading));
}
} // namespace

void BandStacking::watch(TQuickRep *report)
{
    if (report == m_report)
        return;
    disconnect(m_connection);
    m_report = report;
    if (report)
        m_connection = connect(report, &TQuickRep::modelChanged, this, &BandStacking::changed);
}

void BandStacking::restack()
{
    if (!m_report || m_placing || m_report->hasState(Component::Destroying))
        return;
    m_placing = true;
    BandStack::apply(m_report);
    m_placing = false;
}

void BandStacking::changed(const ModelChanges &changes)
{
    if (m_placing || !m_report || beingRead(m_report))
        return;
    bool needed = false;
    for (const ModelChange &change : changes) {
        const QObject *object = change.object;
        if (beingRead(object) || beingRead(change.child))
            return;
        if (object == m_report.data())
            needed = needed || change.kind != ModelChange::ChildrenReordered;
        else if (qobject_cast<const TQRCustomBand *>(object))
            needed = needed || (change.kind == ModelChange::PropertyChanged && movesBands(change.property));
    }
    if (needed)
        restack();
}

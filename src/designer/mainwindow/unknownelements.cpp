/*
 * Remembers which elements a read had to skip and turns that into a question before a save.
 * takeFrom fills the list after a read; confirmSave consults it and empties it once the user
 * agrees.
 */
#include "unknownelements.h"

#include "platform/userinteraction.h"
#include "widgets/language.h"

namespace {
// Enough names for the user to recognise the report; the rest are summed up.
constexpr qsizetype kNamesShown = 10;
} // namespace

void UnknownElements::takeFrom(const ReportDefinitionFaults &faults)
{
    // Each read replaces the list, so names from an earlier report do not linger.
    m_names.clear();
    for (const StreamFault &fault : faults.steppedOver) {
        if (fault.kind != StreamFault::UnknownClass)
            continue;
        m_names << (fault.componentName.isEmpty() ? fault.className
                                                  : QStringLiteral("%1 (%2)").arg(fault.componentName, fault.className));
    }
}

bool UnknownElements::confirmSave()
{
    if (m_names.isEmpty())
        return true;
    QString list = m_names.mid(0, kNamesShown).join(QStringLiteral(", "));
    // The number is the total, not the remainder: 12 names show the first 10, then "... (12)".
    if (m_names.size() > kNamesShown)
        list += QStringLiteral(", ... (%1)").arg(m_names.size());
    const QString text = Language::text(
        QStringLiteral("RepFormDB"), QStringLiteral("UnknownElementsDropped"),
        QStringLiteral("This report holds elements of a kind this version of the program does not know: %1. "
                       "They cannot be saved and will be missing from the saved report. Save anyway?"))
                             .arg(list);
    if (!userInteraction().confirm(text))
        return false;
    // Reached only on agreement; after a refusal the names stay and the next save asks again.
    m_names.clear();
    return true;
}

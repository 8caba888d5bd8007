/*
 * Appends an element's message to the run's fault list, under a cap so that a fault repeated on
 * every record cannot grow it without end.
 */
#include "printfaults.h"

#include "printcontext.h"

#include "engine/printable.h"

void reportPrintFault(const PrintContext &context, const TQRPrintable *printable, const QString &message)
{
    if (!context.faults || context.designMode)
        return;
    QStringList &faults = *context.faults;
    // With 999 entries held, this notice becomes entry 1000 and later faults are dropped.
    if (faults.size() == kMaxPrintFaults - 1) {
        faults.append(QStringLiteral("... more faults were left out"));
        return;
    }
    if (faults.size() >= kMaxPrintFaults)
        return;
    const QString name = printable && !printable->name().isEmpty() ? printable->name() : QStringLiteral("(unnamed)");
    faults.append(name + QStringLiteral(": ") + message);
}

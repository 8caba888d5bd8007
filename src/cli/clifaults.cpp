/*
 * Prints faults and derives the exit code from them; the softening works on copies, leaving the
 * caller's list unchanged.
 */
#include "clifaults.h"

#include "cliexitcodes.h"

#include <cstdio>

int printFaults(const FaultList &faults)
{
    for (const QString &line : faults.lines())
        std::fprintf(stderr, "quillon-cli: %s\n", line.toUtf8().constData());
    return faults.hasErrors() ? CliExit::Errors : CliExit::Clean;
}

FaultList dataFaultsAsWarnings(const FaultList &faults)
{
    FaultList list;
    for (ReportFault f : faults.faults()) {
        // A fault that also names a band or element keeps its severity.
        if (f.band.isEmpty() && f.element.isEmpty() && !f.dataSet.isEmpty())
            f.severity = FaultSeverity::Warning;
        list.add(f);
    }
    return list;
}

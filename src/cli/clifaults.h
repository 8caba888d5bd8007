#pragma once

#include "engine/reportfault.h"

// Writes a run's or a check's faults to standard error, one line each
// ("quillon-cli: error: band Detail, element Total: ..."), and returns the exit code they
// give: CliExit::Errors when one is an error, CliExit::Clean for warnings only or none.
int printFaults(const FaultList &faults);
// The list with the faults of datasets themselves (one that did not open, records that
// could not be read) made warnings: what the user accepts with --ignore-data-errors.
FaultList dataFaultsAsWarnings(const FaultList &faults);

#pragma once

#include "engine/reportfault.h"

class TDesignQuickReport;
class TQRDLoader;

// Looks a report over without printing it and lists every fault with its place:
// - datasets that do not open (their SQL fails) and query parameters without a value;
// - data fields that name no field of their dataset, or have no dataset;
// - expressions (calculated fields, print conditions, group expressions, "%%" templates
//   of memos) that do not parse or name unknown functions, datasets or fields;
// - script sections the interpreter would refuse (a line, a block), and sections for a
//   component the report does not have (a warning);
// - elements outside their band (an error when nothing of them shows, a warning when
//   cut), bands beyond the printable width, overlapping elements in a band (a warning);
// - bands that can never print: a sub-detail without dataset (an error), a group without
//   expression (a warning: its header prints once).
// Closed datasets are opened for the check and closed again; nothing is evaluated, so no
// script runs and no question is asked.
namespace ReportCheck {
FaultList check(TQRDLoader *loader, TDesignQuickReport *report);
}

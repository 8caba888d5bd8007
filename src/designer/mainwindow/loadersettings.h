#pragma once

struct DesignerSettings;
class TQRDLoader;
class TQuickRep;

// The designer ini file's [General] and [Printer] values as both windows apply them to
// their loader and its report: the designer window as it is built, the print window as
// it creates its report form (a report loaded later brings its own page settings).
// A printer name no printer of the system has changes nothing.
void applyLoaderSettings(const DesignerSettings &settings, TQRDLoader &loader, TQuickRep &report);

#pragma once

#include <QString>

#include <functional>

#include <memory>

class Form;
class PageModel;
class PreviewWindow;
class QPrinter;
class QWidget;
struct ReportFault;
class TDesignQuickReport;
class TQRDLoader;
class TQRepDesigner;

// Preview and print from the designer, each on a copy of the report made through the
// report file's own stream (bands, elements, datasets, script), so that nothing a
// script or a print rule changes during the run reaches the design: the user can keep
// editing while a preview is open, and a later save stores what was designed. While a
// copy lives its form is listed first among the open forms, so the script functions that
// find components by name find the copy's, not the design's.
//
// Every failure is shown to the user with its message (through the user-interaction
// service) and reported as false or null, never as success.
namespace ReportRun {

// One copy: a form that owns a report loader, the report and the datasets.
struct Copy {
    std::unique_ptr<Form> form;
    TQRDLoader *loader = nullptr;
    TDesignQuickReport *report = nullptr;
    ~Copy();
};

// The copy of the designer's report; null (with the reason in *error) when it could not
// be made.
std::unique_ptr<Copy> copyOf(TQRepDesigner *designer, QString *error = nullptr);

// Fills a copy into `pages` (with the report's scripts and print rules). False when the
// copy failed, the loader refused (a parameter prompt was cancelled) or the fill raised
// an error, which is shown.
bool fillCopy(TQRepDesigner *designer, PageModel &pages);

// Opens a preview of a copy: a window of its own, not modal, that frees the copy when it
// closes. Null when nothing could be shown (the error is shown).
// `beforeShow` places the window before it first shows (its owner remembers where).
PreviewWindow *preview(TQRepDesigner *designer, QWidget *parent = nullptr,
                       const std::function<void(QWidget *window)> &beforeShow = {});
// The preview's title: the program's name, "Preview" and the report's title, or its file
// name when it has none ("Tavora Reporter - Preview - Bookings").
QString previewTitle(const TQRepDesigner *designer);

// Selects, in the designer, the element (else the band) a fault names; false when the
// design has no such component (the fault names a dataset, or the element is gone).
bool selectFaultPlace(TQRepDesigner *designer, const ReportFault &fault);

// Prints a copy on `printer`. False when it could not be printed (the error is shown).
bool print(TQRepDesigner *designer, QPrinter &printer);

} // namespace ReportRun

#pragma once

class ReportLoaderLink;
class TQRCustomBand;

// The print decision of a design band before it prints, in this order:
// 1. a summary band sets the report's last-page flag;
// 2. the band's "BeforePrint" script (when scripts are on): a Boolean result decides,
//    and false ends the decision at once;
// 3. the switch and the condition: EditorEnabled false (or an engine band switched off)
//    decides false, otherwise the print condition (empty or non-Boolean counts as true);
// 4. when still printing: a page footer with NotOnLastPage stops here as false once the
//    last-page flag is set; a group header lets its master's data fields with
//    ReprintOnNewGroup print their next value; the page rule decides;
// 5. the loader's BandBeforePrint event may change the decision.
namespace BandPrintRules {

// Whether a band with this page rule prints on `page`. All of start 0, end 0, step 0 or 1
// and not `notOnFirstPage` means no rule (every page).
bool pageAllows(int page, int startPageNum, int endPageNum, int pageStep, bool notOnFirstPage);

void beforePrint(ReportLoaderLink &loader, TQRCustomBand *band, bool &printBand);

} // namespace BandPrintRules

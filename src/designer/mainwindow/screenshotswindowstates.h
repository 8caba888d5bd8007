#pragma once

class QString;
class ScreenshotFolder;
class TReportDesignerForm;

// The pictures of the designer window's states for the user guide: the window empty,
// with a report, with one and with several elements selected, the element palette on a
// light and on a dark palette, and the sheet of every icon. `designer` holds a report
// and is left with it; `programFolder` is the folder its settings come from.
bool SaveDesignerWindowStates(TReportDesignerForm &designer, const QString &programFolder, const ScreenshotFolder &out);

#pragma once

class ScreenshotFolder;
class TReportDesignerForm;

// The guide's pictures of the structure window and of the preview as the designer opens
// it: "structure" (the window beside a report with two elements selected) and
// "preview-titled" (the preview with its title bar and zoom). False when one could not be
// made or written.
bool saveStructureAndPreviewPictures(TReportDesignerForm &designer, const ScreenshotFolder &out);

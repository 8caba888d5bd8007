#pragma once

class Component;
class TQRPrinterSettings;

// Empties the report on a form before another is read into it: bands and elements (every
// component with a BlockDelete property) are freed after their ParentBand and FooterBand
// links are cut; with `withDatasets`, so is every table or query shown by a data source
// whose name does not begin with "__", together with that data source and the dataset's
// fields. Internal data sources, their datasets and other components stay. Refreshing
// the designer's field list and clearing the script are the loader's part.
void ClearReport(Component *form, bool withDatasets);

// The printer choices a report carries: printer, copies, duplex, page range, bin,
// orientation, paper size and title.
void CopyPrinterSettings(const TQRPrinterSettings &source, TQRPrinterSettings &target);

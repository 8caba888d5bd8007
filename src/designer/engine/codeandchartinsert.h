#pragma once

#include <QPoint>
#include <QSize>

class Component;
class TDataSet;
class TQRBasePanel;
class TQRModelObject;

// The barcode and chart insert tools: the element each makes and what it shows when it is
// new, so that a click on a band gives something that prints at once.
namespace CodeAndChartInsert {

bool isTool(int state);
// Whether the tool binds its element to a data field (the data source is then required).
bool needsDataSource(int state);
// Null for any other tool.
TQRModelObject *create(int state, Component *form);
// A barcode gets a sample value (a Code 128 text, or a QR Code over the first text field
// of `dataSet` for the data-field tool); a chart is a bar chart counting the records per
// value of that field (none: one bar). Gives the element's size; a band shorter than the
// element placed at `at` grows to hold it, the bands below moving down as far.
QSize applyDefaults(TQRModelObject *element, int state, TDataSet *dataSet, TQRBasePanel *target, const QPoint &at);

} // namespace CodeAndChartInsert

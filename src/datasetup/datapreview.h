#pragma once

class QWidget;
class TDataSet;

// Shows the dataset's first records in a read-only grid, in a window two thirds of the
// screen in each direction, modally. A closed dataset is opened for the look and closed
// again; one that cannot be opened is reported and shows nothing. The dataset's current
// record is kept.
void ShowDataPreview(QWidget *parent, TDataSet *dataset);

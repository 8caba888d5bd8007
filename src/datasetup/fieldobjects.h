#pragma once

#include <QString>

class TDataSet;
class TQRepDesigner;

// Brings a dataset's field objects in line with its field definitions without losing
// what the user set: data fields whose column has gone are freed, every column gets a
// field (labelled from the designer's FieldDisplayLabels), and calculated and lookup
// fields with their labels, formats and visibility stay as they are. Nothing is freed
// when the definitions cannot be read.
void RefreshFieldObjects(const TQRepDesigner &designer, TDataSet &dataset);

// Opens the dataset; the database's message when it cannot be opened (it stays closed).
QString TryOpen(TDataSet &dataset);

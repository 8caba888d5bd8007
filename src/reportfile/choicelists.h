#pragma once

#include "core/vcl.h"

#include <QStringList>

class TStringList;

// The pen and brush choice lists of the shape and frame dialogs: item texts from the
// catalogue, and the mapping between an item's index and the value it stands for. An
// unknown index gives the list's fallback value; an unknown value selects item 0.
namespace ChoiceLists {

QStringList brushStyleItems(const TStringList &catalogue);
Vcl::TBrushStyle brushStyleOfIndex(int index);
int indexOfBrushStyle(Vcl::TBrushStyle style);

QStringList penModeItems(const TStringList &catalogue);
Vcl::TPenMode penModeOfIndex(int index);
int indexOfPenMode(Vcl::TPenMode mode);

QStringList penStyleItems(const TStringList &catalogue);
Vcl::TPenStyle penStyleOfIndex(int index);
int indexOfPenStyle(Vcl::TPenStyle style);

} // namespace ChoiceLists

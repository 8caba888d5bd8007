#pragma once

#include "qrenums.h"

#include <QSizeF>
#include <QString>
#include <QStringList>

// The paper sizes a report page knows, in the order of QR::TQRPaperSize.
namespace PaperSizes {

// The name shown to users ("A4 210 x 297 mm"; the last one "Custom Size").
QString name(QR::TQRPaperSize size);
QStringList names();   // 28 names, in ordinal order
// The size with this exact name; false when there is none.
bool fromName(const QString &name, QR::TQRPaperSize &size);
// Portrait width × length in millimetres. Default stands for the printer's default
// paper, taken as A4 since reports render without a printer; Custom has no size (0 × 0).
QSizeF millimetres(QR::TQRPaperSize size);

} // namespace PaperSizes

#pragma once

#include "drawitem.h"

#include <QFont>
#include <QString>

// Report fonts name Windows faces. They resolve to installed faces in one fixed way, so that
// a report measures and prints the same on every machine of this kind:
// - Arial, Helvetica → Liberation Sans; Arial Narrow → Liberation Sans Narrow;
//   Times New Roman, Times → Liberation Serif; Courier New, Courier → Liberation Mono
//   (metric-compatible faces);
// - any other installed family is used as it is;
// - anything else ("MS Sans Serif", Tahoma, ...) → kFallbackFamily.
namespace FontFaces {
inline const QString kFallbackFamily = QStringLiteral("DejaVu Sans");

QString resolvedFamily(const QString &family);
// A QFont of the resolved family and the fontSpec's style at `pointSize` (which callers scale to
// their device), unhinted so that advances scale linearly.
QFont toQFont(const FontSpec &fontSpec, double pointSize);
} // namespace FontFaces

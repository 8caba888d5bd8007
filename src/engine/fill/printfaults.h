#pragma once

#include <QString>

struct PrintContext;
class TQRPrintable;

// An element that cannot print what it holds prints a message in its place and tells the
// run here, so that the preview, the command line and the report checker can list it. Kept
// once per print as "Name: message"; nothing is kept when drawing for the designer or
// outside a run. At most kMaxPrintFaults are kept, the last one saying how many followed.
constexpr int kMaxPrintFaults = 1000;
void reportPrintFault(const PrintContext &context, const TQRPrintable *printable, const QString &message);

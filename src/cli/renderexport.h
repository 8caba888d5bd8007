#pragma once

#include "export/exportoptions.h"

#include <QString>

#include <optional>

class CliArguments;
class FillRun;
class PageModel;
class QCommandLineParser;
class TQuickRep;

// The export options of `quillon-cli render`: --format, --out, --pages and the options of
// each format. Kept apart from the render command so that the command stays one flow.
namespace RenderExport {
void declare(QCommandLineParser &parser);
// Nothing when --format is not given (the command writes its PDF as it always did); the
// exit code of a usage error in `code` otherwise (0 when the options are right).
std::optional<ExportOptions> read(const CliArguments &args, QString *out, int *code);
// Title, subject and author of the written document: the report's title and description,
// the user who runs the export.
DocumentInfo documentInfoOf(const TQuickRep *report);

// Fills the report with `run` and writes the export as the rows and pages come. False with
// the reason in `error`, empty when the fill was cancelled or, without `keepInterrupted`,
// its records broke off (the caller tells why); then nothing is written.
bool fillAndExport(FillRun &run, PageModel &pages, const ExportOptions &options, const QString &out,
                   bool keepInterrupted, QStringList *files, QString *error);
} // namespace RenderExport

#pragma once

#include <QTemporaryDir>

#include <memory>

class CliArguments;
class PageModel;
class QCommandLineParser;

// What the demo-rendering commands share: "--pdf OUT [--png-prefix P] [--data FOLDER]",
// a demo database made in a temporary folder when no folder is given, and the output.
struct DemoRenderOptions {
    QString pdf;
    QString pngPrefix;
    QString data;
    std::unique_ptr<QTemporaryDir> temporary;   // holds the made database while it is used

    static void declare(QCommandLineParser &parser);
    // 0 when the options are right and the data folder is ready; otherwise the exit code,
    // the message already written.
    int read(const CliArguments &args);
    // The PDF and, when asked, one PNG per page; 0 or the exit code.
    int write(const PageModel &pages, const QString &title) const;
};

#pragma once

#include <QString>

// The formats a filled report can be saved in, and the choices each one offers.
enum class ExportFormat { Pdf, PdfA, Xlsx, Csv, Html, Png, Svg };

// "pdf", "pdfa", "xlsx", "csv", "html", "png", "svg".
QString exportFormatName(ExportFormat format);
// From a name as above (any case); false for an unknown one.
bool exportFormatFromName(const QString &name, ExportFormat *format);
// The extension files of the format take ("pdf" for PDF/A too).
QString exportFormatExtension(ExportFormat format);
// "Excel (*.xlsx)": the filter of a file chooser for the format.
QString exportFormatFilter(ExportFormat format);

// Pages to export, counted from 1; 0 leaves that end open.
struct PageRange {
    int first = 0;
    int last = 0;

    bool contains(int page) const { return page >= qMax(1, first) && (last == 0 || page <= last); }
    // The range clipped to `pageCount` pages: {from, to}, from > to when it is empty.
    std::pair<int, int> within(int pageCount) const;
};
// "3", "2-5", "4-" (to the end), "-3" (from the start), "" (all). False with a reason for
// anything else (a zero, a backwards range, text).
bool parsePageRange(const QString &text, PageRange *range, QString *error);

// Title, author and subject of the written document where the format keeps them.
struct DocumentInfo {
    QString title;
    QString author;
    QString subject;
};

struct ExportOptions {
    ExportFormat format = ExportFormat::Pdf;
    PageRange pages;
    DocumentInfo info;

    // Spreadsheet: one row per printed band (data) or each page's texts on a cell grid (layout).
    enum class SheetMode { Data, Layout };
    SheetMode sheetMode = SheetMode::Data;

    // CSV
    QChar separator = u',';
    QChar decimalMark = u'.';
    bool byteOrderMark = false;

    // HTML: the pages one below the other with a gap, or one continuous page.
    bool continuousPage = false;

    // PNG
    double dotsPerInch = 150;

    // Whether the format reads the printed rows (and not only the pages).
    bool readsRows() const { return format == ExportFormat::Csv || (format == ExportFormat::Xlsx && sheetMode == SheetMode::Data); }
    // Whether the format writes one file per page.
    bool filePerPage() const { return format == ExportFormat::Png || format == ExportFormat::Svg; }
};

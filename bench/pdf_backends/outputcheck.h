#pragma once

#include <QString>

// Whether a written PDF opens, with poppler's tools where they are installed: the page
// count it reports, the first page's text, and whether every font is embedded.
struct OutputCheck {
    bool opened = false;
    int pages = 0;
    bool headerFound = false;    // the first page holds the column titles and "Page 1"
    int fonts = 0;
    int embeddedFonts = 0;
    QString fontTypes;           // as pdffonts names them
    QString problem;             // empty when the file opened

    static OutputCheck of(const QString &pdf, const QStringList &firstPageTexts);
};

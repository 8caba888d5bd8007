#pragma once

#include <poppler-qt6.h>

#include <QSizeF>
#include <QStringList>

// Each page of a PDF as a reader finds it: its size in whole points and its words in
// reading order ("595x842: Bookings page 1 ..."); one "<unreadable>" entry for a file that
// does not open.
inline QStringList pdfTexts(const QString &file)
{
    QStringList pages;
    auto doc = Poppler::Document::load(file);
    if (!doc)
        return {QStringLiteral("<unreadable>")};
    for (int i = 0; i < doc->numPages(); ++i) {
        QString text;
        for (const auto &box : doc->page(i)->textList())
            text += box->text() + QLatin1Char(' ');
        const QSizeF size = doc->page(i)->pageSizeF();
        pages << QStringLiteral("%1x%2: %3").arg(qRound(size.width())).arg(qRound(size.height())).arg(text.trimmed());
    }
    return pages;
}

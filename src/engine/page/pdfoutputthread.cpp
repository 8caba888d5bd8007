#include "pdfoutputthread.h"

#include "pageexport.h"
#include "pagemodel.h"

#include <QDir>
#include <QPdfWriter>

#include <atomic>
#include <thread>

struct PdfOutputThread::Private {
    const PageModel &pages;
    QString fileName;
    QString title;
    std::atomic<int> written{0};
    bool ok = false;
    QString error;
    std::thread thread;

    Private(const PageModel &model, const QString &file, const QString &pdfTitle)
        : pages(model), fileName(file), title(pdfTitle)
    {
    }

    void write()
    {
        if (!PageExport::checkFolder(fileName, &error))
            return;
        QPdfWriter writer(fileName);
        PageExport::setUpPdfWriter(writer, title);
        PageExport::PageSequence sequence(writer);
        bool painting = true;
        for (int i = 0; painting && pages.waitForPage(i); ++i) {
            painting = sequence.add(pages.page(i));
            if (painting)
                ++written;
        }
        ok = painting && sequence.end();
        if (!ok)
            error = QStringLiteral("cannot write '%1'").arg(QDir::toNativeSeparators(fileName));
    }
};

PdfOutputThread::PdfOutputThread(const PageModel &pages, const QString &fileName, const QString &title)
    : d(std::make_unique<Private>(pages, fileName, title))
{
    d->thread = std::thread([p = d.get()] { p->write(); });
}

PdfOutputThread::~PdfOutputThread()
{
    if (d->thread.joinable())
        d->thread.join();
}

bool PdfOutputThread::wait(QString *error)
{
    if (d->thread.joinable())
        d->thread.join();
    if (!d->ok && error)
        *error = d->error;
    return d->ok;
}

int PdfOutputThread::pagesWritten() const
{
    return d->written;
}

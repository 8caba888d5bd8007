/*
 * Copies up to 1000 records of a dataset as text into a grid and shows the grid in a modal window.
 * The grid is filled before the window opens, so scrolling reads nothing more from the dataset.
 */
#include "datapreview.h"

#include "fieldobjects.h"

#include "data/dataset.h"
#include "data/field.h"
#include "platform/userinteraction.h"

#include <QDialog>
#include <QGuiApplication>
#include <QHeaderView>
#include <QScreen>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
// A look at the data, not a browser: enough rows to recognise the table.
constexpr int kPreviewRows = 1000;
} // namespace

void ShowDataPreview(QWidget *parent, TDataSet *dataset)
{
    if (!dataset)
        return;
    const bool wasOpen = dataset->active();
    if (!wasOpen) {
        const QString error = TryOpen(*dataset);
        if (!error.isEmpty()) {
            userInteraction().showError(error);
            return;
        }
    }
    QDialog window(parent);
    window.setObjectName(QStringLiteral("DataPreviewForm"));
    window.setWindowTitle(dataset->name());
    auto *grid = new QTableWidget(&window);
    grid->setObjectName(QStringLiteral("DataGrid"));
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A column's number is its index in this list, for the headers and the cells alike.
    QList<TField *> shown;
    for (TField *field : dataset->fields())
        if (field->visible())
            shown.append(field);
    grid->setColumnCount(int(shown.size()));
    QStringList headers;
    for (TField *field : shown)
        headers << field->displayLabel();
    grid->setHorizontalHeaderLabels(headers);
    try {
        const QVariant mark = dataset->bookmark();
        // Reading moves the dataset's own cursor, so controls are disabled first to keep bound
        // views from following up to 1000 moves.
        dataset->disableControls();
        dataset->first();
        for (int row = 0; row < kPreviewRows && !dataset->eof(); ++row, dataset->next()) {
            grid->insertRow(row);
            for (int column = 0; column < shown.size(); ++column)
                grid->setItem(row, column, new QTableWidgetItem(shown[column]->displayText()));
        }
        if (mark.isValid())
            dataset->gotoBookmark(mark);
        dataset->enableControls();
    } catch (const std::exception &error) {
        dataset->enableControls();
        userInteraction().showError(QString::fromStdString(error.what()));
    }
    auto *layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(grid);
    // A 1920 by 1080 screen gives a window of 1280 by 720; without a primary screen the window
    // keeps its default size.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        window.resize(qRound(screen->size().width() / 1.5), qRound(screen->size().height() / 1.5));
    window.exec();
    // A dataset the caller already had open must stay open.
    if (!wasOpen)
        dataset->close();
}

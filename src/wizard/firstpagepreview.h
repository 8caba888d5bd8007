#pragma once

#include <QImage>
#include <QString>
#include <QWidget>

class TQRepDesigner;

// The first page of the report the wizard is about to hand over, printed by the engine
// over the dataset's first records and shown scaled to the widget. The report is printed
// from a copy, so the design is never touched; a report that cannot print shows why.
class FirstPagePreview : public QWidget
{
    Q_OBJECT

public:
    explicit FirstPagePreview(QWidget *parent = nullptr);

    // Prints the designer's report up to its first page. False (with the reason shown in
    // the widget) when it could not be printed.
    bool showFirstPageOf(TQRepDesigner &designer);
    const QImage &page() const { return m_page; }
    QString problem() const { return m_problem; }

    QSize sizeHint() const override { return {260, 360}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage m_page;
    QString m_problem;
};

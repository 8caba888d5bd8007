#pragma once

#include <QWidget>

// The ruler above the rich text editor: a scale and three marks, for the paragraph's
// first-line indent, left indent and right indent. Indents are in the document's
// pixels (as QTextBlockFormat holds them); `textMargin` is the editor's margin left and
// right of its text, so a mark sits over the text it governs.
class RichTextRuler : public QWidget
{
    Q_OBJECT

public:
    enum class Mark { None, FirstLine, Left, Right };

    struct Indents
    {
        double firstLine = 0;   // relative to the left indent, as Qt holds it
        double left = 0;
        double right = 0;
    };

    explicit RichTextRuler(QWidget *parent = nullptr);

    void setIndents(const Indents &indents);
    Indents indents() const { return m_indents; }
    void setTextMargin(int margin) { m_margin = margin; update(); }

    // Where each mark's centre sits, in ruler pixels.
    int markPosition(Mark mark) const;
    // The indents after `mark` is dropped with its centre at `x` (never negative, the
    // left and right indents never crossing).
    Indents dropped(Mark mark, int x) const;

    QSize sizeHint() const override;

Q_SIGNALS:
    // The user dropped a mark.
    void indentsChanged(const RichTextRuler::Indents &indents);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    Mark markAt(const QPoint &point) const;

    Indents m_indents;
    int m_margin = 6;
    Mark m_dragging = Mark::None;
    int m_dragX = 0;
};

/*
 * A plain text editor that draws its own line numbers beside the text and can mark one line. The
 * margin is a separate child widget that hands its painting back to the editor, where the
 * positions of the text blocks are known. The editor keeps room for it through the viewport margin
 * and follows scrolling and repainting through updateRequest. Wrapping is off and each text block
 * is one script line, so block numbers serve as line indexes.
 */
#include "scriptcodeedit.h"

#include "scripthighlighter.h"

#include <QFontDatabase>
#include <QPaintEvent>
#include <QPainter>
#include <QTextBlock>

namespace {

// A child of the editor that it points to, so it is deleted with the editor and the pointer stays
// valid for as long as it can paint.
class LineNumberMargin : public QWidget
{
public:
    explicit LineNumberMargin(ScriptCodeEdit *edit) : QWidget(edit), m_edit(edit) {}
    QSize sizeHint() const override { return {m_edit->lineNumberWidth(), 0}; }

protected:
    void paintEvent(QPaintEvent *event) override { m_edit->paintLineNumbers(event); }

private:
    ScriptCodeEdit *m_edit;
};

} // namespace

ScriptCodeEdit::ScriptCodeEdit(QWidget *parent) : QPlainTextEdit(parent), m_lineNumbers(new LineNumberMargin(this))
{
    setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Tab moves the focus on, so the keyboard can leave the editor.
    setTabChangesFocus(true);
    new ScriptHighlighter(document());

    // The width grows with the digits of the highest line number, so it is set again whenever the
    // number of lines changes.
    connect(this, &QPlainTextEdit::blockCountChanged, this, [this] { setViewportMargins(lineNumberWidth(), 0, 0, 0); });
    connect(this, &QPlainTextEdit::updateRequest, this, [this](const QRect &rect, int dy) {
        // A scroll shifts the pixels already drawn by dy; any other request repaints the same
        // strip of the margin as of the text.
        if (dy)
            m_lineNumbers->scroll(0, dy);
        else
            m_lineNumbers->update(0, rect.y(), m_lineNumbers->width(), rect.height());
    });
    // A marked line number may no longer fit once the text has changed.
    connect(this, &QPlainTextEdit::textChanged, this, [this] { setExtraSelections({}); });
    setViewportMargins(lineNumberWidth(), 0, 0, 0);
}

QStringList ScriptCodeEdit::lines() const
{
    QString text = toPlainText();
    if (text.isEmpty())
        return {};
    // Exactly one final break is dropped: "a\n" gives one line, while "a\n\n" gives "a" and an
    // empty line.
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    return text.split(QLatin1Char('\n'));
}

void ScriptCodeEdit::setLines(const QStringList &lines)
{
    setPlainText(lines.join(QLatin1Char('\n')));
}

void ScriptCodeEdit::markLine(int line)
{
    // A number outside the text is moved to the nearest line, so with 3 lines a request for 5
    // marks the last one.
    const QTextBlock block = document()->findBlockByNumber(qBound(0, line, blockCount() - 1));
    QTextCursor cursor(block);
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    setTextCursor(cursor);
    centerCursor();
    QTextEdit::ExtraSelection mark;
    // This cursor has no selection, which full-width marking needs in order to colour the whole
    // line, even an empty one.
    mark.cursor = QTextCursor(block);
    mark.format.setBackground(QColor(255, 220, 220));
    mark.format.setProperty(QTextFormat::FullWidthSelection, true);
    setExtraSelections({mark});
    setFocus();
}

int ScriptCodeEdit::lineNumberWidth() const
{
    const int digits = QString::number(qMax(1, blockCount())).size();
    // Room for at least three digits, so the text does not shift at 10 or 100 lines. With digits 7
    // pixels wide, 120 lines need 8 + 3 * 7 = 29 pixels and 1000 lines need 36.
    return 8 + fontMetrics().horizontalAdvance(QLatin1Char('9')) * qMax(3, digits);
}

void ScriptCodeEdit::resizeEvent(QResizeEvent *event)
{
    QPlainTextEdit::resizeEvent(event);
    const QRect r = contentsRect();
    m_lineNumbers->setGeometry(QRect(r.left(), r.top(), lineNumberWidth(), r.height()));
}

void ScriptCodeEdit::paintLineNumbers(QPaintEvent *event)
{
    QPainter painter(m_lineNumbers);
    painter.fillRect(event->rect(), palette().color(QPalette::AlternateBase));
    painter.setPen(palette().color(QPalette::PlaceholderText));
    // Starts at the first visible block and stops below the area to be painted, so the cost does
    // not grow with the script. contentOffset() brings the block's position into viewport
    // coordinates, which keeps each number level with its line.
    QTextBlock block = firstVisibleBlock();
    int top = qRound(blockBoundingGeometry(block).translated(contentOffset()).top());
    while (block.isValid() && top <= event->rect().bottom()) {
        const int height = qRound(blockBoundingRect(block).height());
        if (block.isVisible() && top + height >= event->rect().top())
            painter.drawText(0, top, m_lineNumbers->width() - 4, fontMetrics().height(), Qt::AlignRight,
                             QString::number(block.blockNumber() + 1));
        block = block.next();
        top += height;
    }
}

/*
 * Gives the design-time elements their own printing on top of the engine's.
 * registerElementRenderers stores one renderer per class, and each of them runs through
 * printAnchored, which hands a shifted copy of the context to a body. The body prints in its own
 * way or falls back to the renderer of the engine's base class through printInherited. Bodies that
 * swap a handler, lines or a document for the print put the old content back in the destructor of
 * a local Restore, so this also happens when the engine's printing throws.
 */
#include "elementprinting.h"

#include "designgraphicelements.h"
#include "designtextelements.h"
#include "expressionroutines.h"
#include "elementprinters.h"

#include "engine/fill/builtinrenderers.h"
#include "engine/fill/printcontext.h"
#include "engine/quickrep.h"

#include "core/rounding.h"
#include "data/dataerror.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <functional>

void printAnchored(TQRPrintable *p, const DesignElementState &state, PrintContext &ctx,
                   const std::function<void(PrintContext &)> &body)
{
    const bool onBand = p->parentBand() != nullptr;
    // An expansion of 2.5 moves the element by 2 pixels, one of 3.5 by 4. An element that is on no
    // band neither moves nor stretches.
    const double shift = onBand && state.fixBottomPosition() ? double(RoundHalfEven(ctx.expansion)) : 0.0;
    const bool stretch = onBand && state.stretchHeightWithBand() && ctx.expansion != 0;
    const double height = p->designRect().height();
    if (stretch)
        p->setDesignHeight(height + ctx.expansion);
    // The body works on a copy, so the shift stays with this element, and the zeroed neededBottom
    // shows afterwards whether this body asked for room.
    PrintContext local = ctx;
    local.bandOrigin.ry() += shift;
    local.neededBottom = 0;
    try {
        body(local);
    } catch (...) {
        if (stretch)
            p->setDesignHeight(height);
        throw;
    }
    // The body measures from the unshifted element, so the shift is added here: a bottom of 50
    // with a shift of 10 asks the band for 60.
    if (local.neededBottom > 0)
        ctx.needBottom(local.neededBottom + shift);
    // Compares heights instead of testing stretch, because the body may have resized the element
    // itself.
    if (p->designRect().height() != height)
        p->setDesignHeight(height);
}

namespace {
using Body = std::function<void(PrintContext &)>;

// The engine's printing of the element's base class.
void printInherited(const QMetaObject &base, TQRPrintable *p, PrintContext &ctx)
{
    // A base class without a renderer prints nothing.
    if (const PrintableRenderer r = rendererFor(&base))
        r(p, ctx);
}

// Registers Element's renderer with anchoring around it. Without a print function the body is the
// engine's printing of the base class, so such an element gains the anchoring only.
template <typename Element>
void registerAnchored(const QMetaObject &base, std::function<void(Element *, PrintContext &)> print = {})
{
    // The stored renderer outlives this call. It may keep this pointer because a static
    // meta-object lives as long as the program.
    const QMetaObject *baseClass = &base;
    registerPrintableRenderer(Element::staticMetaObject, [baseClass, print](TQRPrintable *p, PrintContext &ctx) {
        auto *element = static_cast<Element *>(p);
        printAnchored(p, *element, ctx, [&](PrintContext &local) {
            if (print)
                print(element, local);
            else
                printInherited(*baseClass, p, local);
        });
    });
}

void printDataField(TVARazeraDBText *field, PrintContext &ctx)
{
    // Drawing the design page (and sizing from it) never changes the element.
    if (ctx.designMode) {
        printInherited(TQRDBText::staticMetaObject, field, ctx);
        return;
    }
    if (!field->parentBand())
        field->setAutoStretch(false);
    const auto user = field->OnPrint.handler();
    const QString userName = field->OnPrint.handlerName();
    // Stands in for the user's handler during the print. The order matters: the filter sees the
    // raw value, the user's handler may then replace the result, and the Caption takes whatever is
    // left.
    field->OnPrint.setHandler(
        [field, user](TQRPrintable *sender, QString &text) {
            const TQuickRep *report = field->report();
            field->filterValue(text, report ? report->pageNumber() : 0);
            if (user)
                user(sender, text);
            if (text != field->caption())
                field->setCaption(text);
        },
        userName);
    // Without this the next print would wrap the wrapper, and the value would be filtered twice.
    struct Restore {
        TVARazeraDBText *field;
        std::function<void(TQRPrintable *, QString &)> user;
        QString name;
        ~Restore() { field->OnPrint.setHandler(user, name); }
    } restore{field, user, userName};
    printInherited(TQRDBText::staticMetaObject, field, ctx);
    // Earlier passes filter the value too. Committing it there could make it count as a repeat of
    // itself when it really prints.
    if (ctx.finalPass)
        field->commitPrintedValue();
}

void printMemo(TVARazeraMemo *memo, PrintContext &ctx)
{
    if (ctx.designMode || !memo->lines()) {
        printInherited(TQRMemo::staticMetaObject, memo, ctx);
        return;
    }
    const TQuickRep *report = memo->report();
    if (ctx.printedTexts) {
        // The expanded lines become the text of this band print (OnPrint sees them); the
        // engine's memo printing then finds it. Expressions run once per band print.
        if (!ctx.printedTexts->contains(memo)) {
            const QStringList expanded = ExpandTextTemplate(memo->lines()->lines(), report);
            ctx.printText(memo, [&expanded] { return expanded.join(QLatin1Char('\n')); });
        }
        printInherited(TQRMemo::staticMetaObject, memo, ctx);
        return;
    }
    // With no store for printed texts, the expanded lines go into the memo itself for the print.
    // An expression that throws does so before setLines runs, so the memo still holds its template
    // then.
    const QStringList saved = memo->lines()->lines();
    memo->lines()->setLines(ExpandTextTemplate(saved, report));
    memo->setCaption(QString());
    struct Restore {
        TVARazeraMemo *memo;
        QStringList lines;
        ~Restore()
        {
            memo->lines()->setLines(lines);
            memo->setCaption(QString());
        }
    } restore{memo, saved};
    printInherited(TQRMemo::staticMetaObject, memo, ctx);
}

void printRichText(TVARazeraRichtext *rich, PrintContext &ctx)
{
    QTextDocument *doc = rich->document();
    if (ctx.designMode || !doc) {
        printInherited(TQRRichText::staticMetaObject, rich, ctx);
        return;
    }
    const QString text = doc->toPlainText();
    // A document with neither mark prints directly and is spared being saved as HTML and parsed
    // again.
    if (!text.contains(QLatin1String("%%")) && !text.contains(QLatin1String("%DEL"))) {
        printInherited(TQRRichText::staticMetaObject, rich, ctx);
        return;
    }
    const QString saved = doc->toHtml();
    // After a data error the replacements made so far stay for this print; the saved HTML brings
    // the template back afterwards.
    try {
        ExpandDocumentTemplate(doc, rich->report());
    } catch (const EDatabaseError &) {
        // The element prints with what it has.
    }
    struct Restore {
        QTextDocument *doc;
        QString html;
        ~Restore() { doc->setHtml(html); }
    } restore{doc, saved};
    printInherited(TQRRichText::staticMetaObject, rich, ctx);
}

// Strips tabs and control characters as well as spaces, but not a no-break space, whose code is
// above 32. For two spaces first ends at 2 and last at 1, which gives an empty string.
QString trimmedBlanks(const QString &s)
{
    int first = 0, last = int(s.size()) - 1;
    while (first <= last && s.at(first).unicode() <= ' ')
        ++first;
    while (last >= first && s.at(last).unicode() <= ' ')
        --last;
    return s.mid(first, last - first + 1);
}
} // namespace

// Works in three steps: expressions, then whole lines, then leftover marks. The expressions come
// first, so a line whose expression yields "%DEL" is deleted as well.
bool ExpandDocumentTemplate(QTextDocument *doc, const TQuickRep *report)
{
    if (!doc)
        return false;
    const QString mark = QStringLiteral("%%");
    const QString del = QStringLiteral("%DEL");
    const auto flags = QTextDocument::FindCaseSensitively;
    bool changed = false;
    int from = 0;
    for (QTextCursor first = doc->find(mark, from, flags); !first.isNull(); first = doc->find(mark, from, flags)) {
        const int start = first.selectionStart();
        // Removing the mark at once makes start the position of the expression. In "a%%x%%b" the
        // first mark is at 1, the second is then found at 2, and "x" lies between. A value of "17"
        // gives "a17b", and the search goes on from 3.
        first.removeSelectedText();
        changed = true;
        from = start;
        // The partner may lie in a later paragraph; the paragraphs between are then replaced along
        // with the expression.
        QTextCursor second = doc->find(mark, start, flags);
        if (second.isNull())
            break;
        const int end = second.selectionStart();
        second.removeSelectedText();
        QTextCursor expression(doc);
        expression.setPosition(start);
        expression.setPosition(end, QTextCursor::KeepAnchor);
        const QString value = ExpressionAsText(expression.selectedText().left(255), report);
        expression.insertText(value);
        // What an expression yields is not searched again.
        from = start + int(value.size());
    }
    // Goes from the last block to the first, and takes the previous block before any deletion,
    // since removing a block makes its own handle unusable while those before it keep their
    // positions.
    for (QTextBlock block = doc->lastBlock(); block.isValid();) {
        const QTextBlock previous = block.previous();
        if (trimmedBlanks(block.text()) == del) {
            QTextCursor c(doc);
            if (previous.isValid()) {
                // The selection starts at the separator that ends the previous block, so no empty
                // line stays behind. After "ab" at 0, a "%DEL" block at 3 is removed from 2 to 7.
                c.setPosition(previous.position() + previous.length() - 1);
                c.setPosition(block.position() + block.length() - 1, QTextCursor::KeepAnchor);
            } else {
                // The first block has no separator before it, so the one after it goes instead. A
                // sole block only loses its text, as a document keeps at least one block.
                c.setPosition(block.position());
                const QTextBlock next = block.next();
                c.setPosition(next.isValid() ? next.position() : block.position() + block.length() - 1,
                              QTextCursor::KeepAnchor);
            }
            c.removeSelectedText();
            changed = true;
        }
        block = previous;
    }
    for (QTextCursor c = doc->find(del, 0, flags); !c.isNull(); c = doc->find(del, c.selectionStart(), flags)) {
        c.removeSelectedText();
        changed = true;
    }
    return changed;
}

void registerElementRenderers()
{
    // The static's initialiser runs once, so later calls register nothing again.
    static const bool done = [] {
        registerAnchored<TVARazeraLabel>(TQRLabel::staticMetaObject, [](TVARazeraLabel *label, PrintContext &ctx) {
            if (label->degree() != 0)
                printRotatedLabel(label, ctx);
            else
                printInherited(TQRLabel::staticMetaObject, label, ctx);
        });
        registerAnchored<TVARazeraExpr>(TQRExpr::staticMetaObject, [](TVARazeraExpr *expr, PrintContext &ctx) {
            if (expr->degree() != 0)
                printRotatedExpr(expr, ctx);
            else
                printInherited(TQRExpr::staticMetaObject, expr, ctx);
        });
        registerAnchored<TVARazeraDBText>(TQRDBText::staticMetaObject, &printDataField);
        registerAnchored<TVARazeraSysdata>(TQRSysData::staticMetaObject);
        registerAnchored<TVARazeraMemo>(TQRMemo::staticMetaObject, &printMemo);
        registerAnchored<TVARazeraRichtext>(TQRRichText::staticMetaObject, &printRichText);
        registerAnchored<TVARazeraDBRichtext>(TQRDBRichText::staticMetaObject);
        // The engine's shape already carries its frame.
        registerAnchored<TVARazeraShape>(TQRShape::staticMetaObject);
        registerAnchored<TVARazeraImage>(TQRImage::staticMetaObject);
        registerAnchored<TVARazeraDBImage>(TQRDBImage::staticMetaObject, &printPictureFromFile);
        return true;
    }();
    Q_UNUSED(done);
}

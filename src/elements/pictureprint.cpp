/*
 * Prints a picture element whose field names a file, and leaves the design page and fields that
 * hold the picture themselves to the engine's renderer.
 */
#include "elementprinters.h"

#include "designgraphicelements.h"

#include "engine/fill/builtinrenderers.h"
#include "engine/fill/printcontext.h"

#include "engine/picturedecoding.h"

void printPictureFromFile(TVARazeraDBImage *image, PrintContext &ctx)
{
    if (ctx.designMode || image->fieldHoldsPicture()) {
        if (const PrintableRenderer r = rendererFor(&TQRDBImage::staticMetaObject))
            r(image, ctx);
        return;
    }
    const QRectF box = image->designRect();
    // Passes before the final one only report the room needed, so the file is read just for the
    // pass that draws.
    if (!ctx.finalPass) {
        ctx.needBottom(box.bottom());
        return;
    }
    QImage picture;
    const QString file = image->pictureFileName();
    // A file that cannot be read (or is no regular file, or too large) leaves the picture
    // empty.
    if (!file.isEmpty())
        picture = PictureDecoding::readFile(file);
    const QRectF page = ctx.toPage(box);
    if (image->stretch()) {
        if (picture.isNull()) {
            if (image->color() != Colors::clNone)
                ctx.add(DrawItem::makeRectangle(page, PenSpec{0, 0, Qt::NoPen},
                                                BrushSpec{rgbOf(image->color()), quint8(Qt::SolidPattern)}));
        } else {
            ctx.add(DrawItem::makeImage(page, picture));
        }
    } else if (!picture.isNull()) {
        // One picture pixel per screen pixel, as the picture shows on the screen.
        QRectF target(box.topLeft(), QSizeF(picture.width(), picture.height()));
        // The offset is cut to whole pixels before and after halving: a box 100 wide and a picture
        // 51 wide give 24. A picture 151 wide gives -25, so it starts left of the box and the clip
        // below trims both sides.
        if (image->center())
            target.moveTopLeft(QPointF(box.left() + int(box.width() - picture.width()) / 2,
                                       box.top() + int(box.height() - picture.height()) / 2));
        DrawItem item = DrawItem::makeImage(ctx.toPage(target), picture);
        item.clip = true;
        item.clipRect = page;
        ctx.add(item);
    }
    addPrintableFrame(image, box, ctx);
}

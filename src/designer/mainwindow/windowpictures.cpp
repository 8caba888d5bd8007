/*
 * Takes two pictures of the designer at work: the window with its structure tree, and the preview
 * under a painted title bar. The first needs a selection set through the engine; the second opens
 * a preview from the same engine, closes it again and then clears that selection.
 */
#include "windowpictures.h"

#include "designerreport.h"
#include "reportdesignerform.h"

#include "designer/engine/qrepdesigner.h"
#include "designer/structure/structurewindow.h"
#include "designer/surface/reportrun.h"
#include "engine/preview/previewwindow.h"
#include "engine/quickrep.h"
#include "widgets/screenshotfolder.h"

#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QStyleOptionTitleBar>

#include <algorithm>

namespace {

// The offscreen platform draws no window frames: the title bar the desktop would draw is
// painted by the style above the window's own picture.
bool saveWithTitleBar(QWidget *window, const ScreenshotFolder &out, const QString &name)
{
    // Lets pending layout and resize events run first, so that the grab shows the window in its
    // final size.
    QApplication::processEvents();
    const QPixmap content = window->grab();
    QStyleOptionTitleBar bar;
    bar.initFrom(window);
    bar.text = window->windowTitle();
    bar.titleBarFlags = Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
                        | Qt::WindowCloseButtonHint;
    bar.subControls = QStyle::SC_TitleBarLabel | QStyle::SC_TitleBarCloseButton | QStyle::SC_TitleBarMaxButton
                      | QStyle::SC_TitleBarMinButton | QStyle::SC_TitleBarSysMenu;
    bar.titleBarState = Qt::WindowActive;
    bar.state |= QStyle::State_Active;
    // At least 24 pixels, even where the style reports a lower title bar.
    const int height = std::max(24, window->style()->pixelMetric(QStyle::PM_TitleBarHeight, &bar, window));
    bar.rect = QRect(0, 0, content.width(), height);
    QPixmap picture(content.width(), content.height() + height);
    picture.fill(window->palette().color(QPalette::Window));
    QPainter painter(&picture);
    window->style()->drawComplexControl(QStyle::CC_TitleBar, &bar, &painter, window);
    painter.drawPixmap(0, height, content);
    // Painting must end before the pixmap is saved.
    painter.end();
    const QString file = out.filePath(name);
    if (!picture.save(file))
        return false;
    std::printf("%s\n", qPrintable(file));
    return true;
}

} // namespace

bool saveStructureAndPreviewPictures(TReportDesignerForm &designer, const ScreenshotFolder &out)
{
    bool ok = true;
    // Two labels of one band, chosen in the tree as a user does with Ctrl.
    TQRepDesigner *engine = designer.designer();
    QList<TQRModelObject *> labels;
    // Stops at the first band with two labels. If no band has that many, the list holds what the
    // last band gave, perhaps one label or none, which is why the selection below is bounded by
    // its size.
    for (TQRCustomBand *band : designer.document()->report()->bands()) {
        labels.clear();
        for (TQRModelObject *e : band->children())
            if (e->inherits("TVARazeraLabel"))
                labels << e;
        if (labels.size() >= 2)
            break;
    }
    designer.structureWindow()->show();
    designer.structureWindow()->rebuild();
    for (int i = 0; i < std::min<qsizetype>(2, labels.size()); ++i)
        engine->SelectComponent(i == 0, labels.at(i));
    ok = out.save(&designer, QStringLiteral("structure")) && ok;

    // Without a preview there is nothing more to picture, so the result is false whatever the
    // first save gave.
    PreviewWindow *preview = ReportRun::preview(engine, &designer);
    if (!preview)
        return false;
    preview->resize(900, 760);
    preview->fitWidth();
    ok = saveWithTitleBar(preview, out, QStringLiteral("preview-titled")) && ok;
    preview->close();
    engine->SelectComponent(true, nullptr);
    return ok;
}

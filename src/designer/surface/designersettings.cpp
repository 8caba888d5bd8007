/*
 * Carries the display and grid settings between the designer engine and a DesignerOptions value,
 * and runs the options dialog over them. The dialog edits a copy taken from the surface, so Cancel
 * leaves the engine untouched. After OK the engine is written first, and the surface then reads
 * its settings back from it.
 */
#include "designersettings.h"

#include "designsurface.h"
#include "optionsform.h"

#include "designer/engine/qrepdesigner.h"

#include "core/font.h"
#include "elements/designquickreport.h"

#include <QFontMetricsF>

namespace {
// A positive font height is the height of the whole character cell (ascent and descent),
// not of the characters: the font is made that much smaller, so that the default caption
// font (height 20) shows at the size users know rather than a third larger.
QFont screenFont(const TFont &font)
{
    // With height 20 and a cell measuring 25, a 15 point font becomes 15 * 20 / 25 = 12 points. A
    // height of zero or below is returned unscaled.
    QFont f = font.toQFont();
    if (font.height() <= 0)
        return f;
    const double cell = QFontMetricsF(f).height();
    if (cell > 0)
        f.setPointSizeF(f.pointSizeF() * font.height() / cell);
    return f;
}
} // namespace

DesignerOptions optionsOf(const TQRepDesigner &designer)
{
    // showGrid and bandNameRotation keep their defaults here; the surface owns both and fills them
    // in after this call.
    DesignerOptions o;
    o.showBandNames = designer.showBandNames();
    if (designer.bandNameFont()) {
        o.bandNameFont = screenFont(*designer.bandNameFont());
        o.bandNameColor = designer.bandNameFont()->color();
    }
    o.showComponentFrames = designer.showComponentFrames();
    o.componentFrameStyle = designer.componentFrameStyle();
    o.componentFrameColor = designer.componentFrameColor();
    o.gridSizeX = designer.gridSizeX();
    o.gridSizeY = designer.gridSizeY();
    o.keyboardMoveX = designer.keyboardMoveX();
    o.keyboardMoveY = designer.keyboardMoveY();
    o.undoLevels = designer.undoLevels();
    o.minElementWidth = designer.minElementWidth();
    o.minElementHeight = designer.minElementHeight();
    return o;
}

void applyOptions(TQRepDesigner &designer, const DesignerOptions &options)
{
    // A QFont holds no colour, so the engine's font is copied first to supply what the options'
    // font cannot.
    TFont font;
    if (designer.bandNameFont())
        font.assign(designer.bandNameFont());
    font.setFromQFont(options.bandNameFont);
    designer.SetBandNameFont(&font);
    designer.setGridSizeX(options.gridSizeX);
    designer.setGridSizeY(options.gridSizeY);
    designer.setKeyboardMoveX(options.keyboardMoveX);
    designer.setKeyboardMoveY(options.keyboardMoveY);
    designer.setUndoLevels(options.undoLevels);
    designer.setComponentFrameColor(options.componentFrameColor);
    designer.SetShowBandNames(options.showBandNames);
    designer.setShowComponentFrames(options.showComponentFrames);
    designer.setComponentFrameStyle(options.componentFrameStyle);
}

bool EditDesignerOptions(DesignSurface *surface)
{
    if (!surface || !surface->designer())
        return false;
    DesignerOptions options = surface->options();
    if (!EditDesignerOptions(surface->report(), options, surface->window()))
        return false;
    applyOptions(*surface->designer(), options);
    surface->setShowGrid(options.showGrid);
    // Needed even after setShowGrid(), which returns early when the grid switch is unchanged and
    // would leave the other new settings unread.
    surface->optionsChanged();
    return true;
}

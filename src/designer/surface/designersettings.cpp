#include "designersettings.h"

#include "designsurface.h"
#include "optionsform.h"

#include "designer/engine/qrepdesigner.h"

#include "core/font.h"
#include "elements/designquickreport.h"

DesignerOptions optionsOf(const TQRepDesigner &designer)
{
    DesignerOptions o;
    o.showBandNames = designer.showBandNames();
    if (designer.bandNameFont())
        o.bandNameFont = designer.bandNameFont()->toQFont();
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
    surface->optionsChanged();
    return true;
}

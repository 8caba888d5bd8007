/*
 * Connects the element layer to the class registry and the engine's fill in a single call, first
 * the classes and then their renderers and heights.
 */
#include "registerelements.h"

#include "barcodeelement.h"
#include "barcodeprint.h"
#include "chartelement.h"
#include "chartprint.h"
#include "designbands.h"
#include "designgraphicelements.h"
#include "designquickreport.h"
#include "designtextelements.h"
#include "elementheights.h"
#include "elementprinting.h"

#include "core/classregistry.h"

void registerElementClasses()
{
    ClassRegistry &r = ClassRegistry::instance();
    r.registerClass<TVARazeraBand>();
    r.registerClass<TVARazeraExpr>();
    r.registerClass<TVARazeraLabel>();
    r.registerClass<TVARazeraSubdetail>();
    r.registerClass<TVARazeraChildBand>();
    r.registerClass<TVARazeraGroup>();
    r.registerClass<TVARazeraRichtext>();
    r.registerClass<TVARazeraDBRichtext>();
    r.registerClass<TVARazeraDBText>();
    r.registerClass<TVARazeraShape>();
    r.registerClass<TVARazeraSysdata>();
    r.registerClass<TVARazeraImage>();
    r.registerClass<TVARazeraDBImage>();
    r.registerClass<TVARazeraMemo>();
    r.registerClass<TDesignQuickReport>();
    r.registerClass<TVARazeraBarcode>();
    r.registerClass<TVARazeraChart>();
    // Covers the ten text, shape and picture classes. Barcode and chart have calls of their own,
    // and the bands and the report get no renderer from this call, so a new element kind needs
    // both its class line and its renderer.
    registerElementRenderers();
    registerBarcodeRenderer();
    registerChartRenderer();
    registerElementHeights();
}

/*
 * Hands the concrete report, band and element classes to the shared class registry, one call for
 * each; a new class that component streams must create by name needs its own line here, and its
 * header included above.
 */
#include "registerengine.h"

#include "bands.h"
#include "expr.h"
#include "image.h"
#include "labels.h"
#include "quickrep.h"
#include "richtext.h"
#include "shape.h"

#include "core/classregistry.h"

void registerEngineClasses()
{
    ClassRegistry &r = ClassRegistry::instance();
    r.registerClass<TQuickRep>();
    r.registerClass<TQRBand>();
    r.registerClass<TQRChildBand>();
    r.registerClass<TQRSubDetail>();
    r.registerClass<TQRGroup>();
    r.registerClass<TQRLabel>();
    r.registerClass<TQRDBText>();
    r.registerClass<TQRExpr>();
    r.registerClass<TQRSysData>();
    r.registerClass<TQRMemo>();
    r.registerClass<TQRRichText>();
    r.registerClass<TQRDBRichText>();
    r.registerClass<TQRShape>();
    r.registerClass<TQRImage>();
    r.registerClass<TQRDBImage>();
}

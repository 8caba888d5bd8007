/*
 * Hands the data layer's component and field classes to the one shared ClassRegistry, each by its
 * C++ type. Nothing is registered until registerDataClasses is called, so the call has to come
 * before anything looks these classes up there. A further data class needs a line of its own in
 * the list.
 */
#include "registerdata.h"

#include "core/classregistry.h"
#include "database.h"
#include "datasource.h"
#include "field.h"
#include "query.h"
#include "session.h"
#include "table.h"

void registerDataClasses()
{
    ClassRegistry &r = ClassRegistry::instance();
    r.registerClass<TDataSource>();
    r.registerClass<TDBISAMSession>();
    r.registerClass<TDBISAMDatabase>();
    r.registerClass<TDBISAMTable>();
    r.registerClass<TDBISAMQuery>();
    r.registerClass<TStringField>();
    r.registerClass<TWideStringField>();
    r.registerClass<TSmallintField>();
    r.registerClass<TIntegerField>();
    r.registerClass<TWordField>();
    r.registerClass<TAutoIncField>();
    r.registerClass<TLargeintField>();
    r.registerClass<TBooleanField>();
    r.registerClass<TFloatField>();
    r.registerClass<TCurrencyField>();
    r.registerClass<TBCDField>();
    r.registerClass<TDateField>();
    r.registerClass<TTimeField>();
    r.registerClass<TDateTimeField>();
    r.registerClass<TBytesField>();
    r.registerClass<TVarBytesField>();
    r.registerClass<TBlobField>();
    r.registerClass<TMemoField>();
    r.registerClass<TGraphicField>();
}

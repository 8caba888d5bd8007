#pragma once

#include "loaderinterface.h"

#include <QPointer>

class TCompLoader;

// The loader services' view of a plain report loader (the print window's): its owner is
// the report form, its catalogue and session are its own, and it answers none of the
// designer's settings.
class PlainLoaderServices : public LoaderInterface
{
public:
    explicit PlainLoaderServices(TCompLoader *loader);

    Component *reportForm() const override;
    const TStringList &catalogue() const override;
    QString sessionName() const override;
    QString defaultDatabaseName() const override;

private:
    QPointer<TCompLoader> m_loader;
};

#pragma once

#include "component.h"

// A component container standing for one window's (or data module's) component list.
// A report's form owns the report, its bands and elements, its datasets and data sources.
// Every form is listed, while it lives, in the application-wide list of open forms, in the
// order the forms were created; "every open window" searches walk that list.
class Form : public Component
{
    Q_OBJECT

public:
    enum class Kind { Window, DataModule };

    explicit Form(Component *owner = nullptr, Kind kind = Kind::Window);
    ~Form() override;

    Kind kind() const { return m_kind; }

    static QList<Form *> openForms();                 // windows and data modules
    static QList<Form *> openForms(Kind kind);

private:
    Kind m_kind;
};

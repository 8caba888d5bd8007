#include "form.h"
#include "formorder.h"

namespace {
QList<Form *> &registry()
{
    static QList<Form *> forms;
    return forms;
}
}

Form::Form(Component *owner, Kind kind) : Component(owner), m_kind(kind)
{
    registry().append(this);
}

Form::~Form()
{
    registry().removeAll(this);
    // Owned components go while the form is still a Form, so their notifications can
    // still reach a whole container.
    destroyOwnedComponents();
}

void listFormFirst(Form *form)
{
    registry().removeAll(form);
    registry().prepend(form);
}

QList<Form *> Form::openForms()
{
    return registry();
}

QList<Form *> Form::openForms(Kind kind)
{
    QList<Form *> result;
    for (Form *f : registry())
        if (f->m_kind == kind)
            result << f;
    return result;
}

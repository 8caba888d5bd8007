#include "framedialog.h"

#include "designer/engine/qrepdesigner.h"

#include "core/frame.h"
#include "core/propertyaccess.h"
#include "engine/modelobject.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QLabel>
#include <QVBoxLayout>

FrameDialog::FrameDialog(QWidget *parent, TQRepDesigner &designer)
    : PropertyDialog(parent, designer, nullptr, QStringLiteral("TFramePropertyForm"))
{
    setWindowTitle(QStringLiteral("Frame"));
    for (TQRModelObject *object : designer.SelectionList())
        if (!GetBoolProperty(object, QStringLiteral("BlockEdit")))
            m_targets.append(object);
    // The dialog's own frame holds the starting values and what the user sets.
    auto *start = new TQRFrame(this);
    if (m_targets.size() == 1 && m_targets.first())
        start->assign(m_targets.first()->frame());
    options()->addWidget(frameGroup(start, true));
    onOk([this, start] {
        for (const QPointer<TQRModelObject> &target : std::as_const(m_targets)) {
            if (!target)
                continue;
            TQRFrame *frame = target->frame();
            frame->setDrawTop(start->drawTop());
            frame->setDrawBottom(start->drawBottom());
            frame->setDrawLeft(start->drawLeft());
            frame->setDrawRight(start->drawRight());
            frame->setWidth(start->width());
            frame->setColor(start->color());
        }
    });
    finish();
}

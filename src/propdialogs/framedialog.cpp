/*
 * Edits the frame of several selected objects through one scratch TQRFrame. The constructor
 * collects the targets, loads the scratch frame when there is exactly one, and binds the controls
 * to it. On OK its values are copied to each target that still exists, so the controls never touch
 * a target directly.
 */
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

// The base class gets a null subject because the dialog serves a whole selection, which is why
// start is passed to boolCheck explicitly.
FrameDialog::FrameDialog(QWidget *parent, TQRepDesigner &designer)
    : PropertyDialog(parent, designer, nullptr, QStringLiteral("TFramePropertyForm"))
{
    setWindowTitle(QStringLiteral("Frame"));
    // Objects with BlockEdit set are left out here, so OK cannot change them.
    for (TQRModelObject *object : designer.SelectionList())
        if (!GetBoolProperty(object, QStringLiteral("BlockEdit")))
            m_targets.append(object);
    // The dialog's own frame holds the starting values and what the user sets.
    auto *start = new TQRFrame(this);
    if (m_targets.size() == 1 && m_targets.first())
        start->assign(m_targets.first()->frame());
    QGridLayout *grid = nullptr;
    QGroupBox *box = group(QStringLiteral("FrameGroupBox"), QStringLiteral("Frame"), grid);
    grid->addWidget(boolCheck(QStringLiteral("FrameTopCheckBox"), QStringLiteral("&Top"), QStringLiteral("DrawTop"), start), 0, 0);
    grid->addWidget(boolCheck(QStringLiteral("FrameBottomCheckBox"), QStringLiteral("&Bottom"), QStringLiteral("DrawBottom"), start), 1, 0);
    grid->addWidget(boolCheck(QStringLiteral("FrameLeftCheckBox"), QStringLiteral("&Left"), QStringLiteral("DrawLeft"), start), 0, 1);
    grid->addWidget(boolCheck(QStringLiteral("FrameRightCheckBox"), QStringLiteral("&Right"), QStringLiteral("DrawRight"), start), 1, 1);
    StepEdit *width = widthEdit(QStringLiteral("FrameWidthEdit"), start->width(), [start](int w) { start->setWidth(w); });
    auto *widthLabel = new QLabel(QStringLiteral("&Width"), box);
    widthLabel->setObjectName(QStringLiteral("FrameWidthLabel"));
    widthLabel->setBuddy(width->edit());
    grid->addWidget(widthLabel, 2, 0);
    grid->addWidget(width, 2, 1);
    grid->addWidget(colorButton(QStringLiteral("FrameColorButton"), QStringLiteral("&Color..."), start->color(),
                                [start](TColor c) { start->setColor(c); }),
                    3, 0, 1, 2);
    options()->addWidget(box);
    // Registered after the controls, since it reads what they write into start.
    onOk([this, start] {
        for (const QPointer<TQRModelObject> &target : std::as_const(m_targets)) {
            // The QPointer turns null if its object was deleted while the dialog was open.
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

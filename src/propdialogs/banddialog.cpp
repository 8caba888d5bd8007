/*
 * Builds the parts that band dialogs have in common and ties them to writes that wait for OK. A
 * derived constructor calls the helpers in the order in which its rows and boxes should appear.
 * choiceList() and pageNumberOptions() read the present value into their widgets at once and
 * register a handler through onOk() that writes it back.
 */
#include "banddialog.h"

#include "designer/engine/qrepdesigner.h"
#include "elements/designbands.h"

#include "engine/bands.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

BandDialog::BandDialog(QWidget *parent, TQRepDesigner &designer, TQRCustomBand *band, const QString &formName,
                       const QString &caption)
    : PropertyDialog(parent, designer, band, formName), m_band(band)
{
    setWindowTitle(caption + QStringLiteral(" ") + band->name());
}

// List positions serve only to look the component up again in `choices`. A current component that
// is not in the list shows as entry 0.
QComboBox *BandDialog::choiceList(const QString &name, const QString &caption, const QList<ComponentChoice> &choices,
                                  const Component *current, std::function<void(Component *)> write)
{
    auto *list = new QComboBox(this);
    list->setObjectName(name);
    for (const ComponentChoice &choice : choices)
        list->addItem(choice.text);
    list->setCurrentIndex(BandLists::indexOf(choices, current));
    addField(fields(), caption, list);
    // The handler runs after this call has returned, so `choices` and `write` are captured by
    // value. No selection gives index -1 and writes nullptr, the same as None.
    onOk([list, choices, write] {
        const int index = list->currentIndex();
        write(index >= 0 && index < choices.size() ? choices[index].component : nullptr);
    });
    return list;
}

void BandDialog::linkList()
{
    TQRCustomBand *band = m_band;
    choiceList(QStringLiteral("LinkComboBox"), QStringLiteral("Link with band"),
               BandLists::bandChoices(designer().owner(), band, runtimeText(QStringLiteral("None"), QStringLiteral("None"))),
               band->linkBand(),
               [band](Component *c) { band->setLinkBand(qobject_cast<TQRCustomBand *>(c)); });
}

QCheckBox *BandDialog::option(const QString &name, const QString &caption, const QString &property)
{
    QCheckBox *box = boolCheck(name, caption, property);
    options()->addWidget(box);
    return box;
}

void BandDialog::pageNumberOptions()
{
    DesignBandState *state = designBandState(m_band);
    m_notOnFirstPage = option(QStringLiteral("NotOnFirstPageCheckBox"), QStringLiteral("Not on first page"),
                              QStringLiteral("NotOnFirstPage"));
    m_odd = new QCheckBox(QStringLiteral("Odd page numbers only"), this);
    m_odd->setObjectName(QStringLiteral("OddPagesCheckBox"));
    m_even = new QCheckBox(QStringLiteral("Even page numbers only"), this);
    m_even->setObjectName(QStringLiteral("EvenPagesCheckBox"));
    options()->addWidget(m_odd);
    options()->addWidget(m_even);
    // The boxes exist even without a design state, so derived dialogs can use m_odd and m_even,
    // but nothing is read or written.
    if (!state)
        return;
    const int start = state->startPageNum();
    const bool everySecond = state->pageStep() == 2;
    // Step 2 from page 0 or 1 counts as odd, from page 2 as even. Start 0 with step 2 ticks the
    // odd box, and OK then stores start 1.
    m_odd->setChecked(everySecond && (start == 0 || start == 1));
    m_even->setChecked(everySecond && start == 2);
    QCheckBox *odd = m_odd;
    QCheckBox *even = m_even;
    // Both values go to 0 first, so with neither box ticked no page rule stays behind. If both are
    // ticked, odd wins.
    onOk([state, odd, even] {
        state->setStartPageNum(0);
        state->setPageStep(0);
        if (odd->isChecked()) {
            state->setStartPageNum(1);
            state->setPageStep(2);
        } else if (even->isChecked()) {
            state->setStartPageNum(2);
            state->setPageStep(2);
        }
    });
}

void BandDialog::frameAndColor()
{
    options()->addWidget(frameGroup(m_band->frame()));
    elementColorButton(QStringLiteral("&Color..."));
}

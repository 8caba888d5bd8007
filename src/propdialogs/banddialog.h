#pragma once

#include "bandlists.h"
#include "propertydialog.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class TQRCustomBand;
class DesignBandState;

// What the four band dialogs share: the caption with the band's name, the print
// condition, the link list, the page options, the frame group and the band colour.
class BandDialog : public PropertyDialog
{
    Q_OBJECT

public:
    BandDialog(QWidget *parent, TQRepDesigner &designer, TQRCustomBand *band, const QString &formName,
               const QString &caption);

    TQRCustomBand *band() const { return m_band; }

protected:
    // A list of components; on OK `write` gets the chosen one (none for "None"). A value
    // the engine refuses is simply not taken.
    QComboBox *choiceList(const QString &name, const QString &caption, const QList<ComponentChoice> &choices,
                          const Component *current, std::function<void(Component *)> write);
    void linkList();
    // Named options of the page group, added to options() in the order called.
    QCheckBox *option(const QString &name, const QString &caption, const QString &property);
    // "Not on first page" and the odd and even page boxes.
    void pageNumberOptions();
    void frameAndColor();

    QCheckBox *m_notOnFirstPage = nullptr;
    QCheckBox *m_odd = nullptr;
    QCheckBox *m_even = nullptr;

private:
    TQRCustomBand *m_band;
};

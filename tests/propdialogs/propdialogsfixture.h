#pragma once

// A designer on a report form (see designerfixture.h) and the means to drive the property
// dialogs through their real entry points: `answer` runs on the dialog once it is shown
// and must close it (OK or Cancel).

#include "../designer/engine/designerfixture.h"
#include "dialogdriver.h"

#include "propdialogs/propertydialog.h"
#include "propdialogs/numberrules.h"
#include "propdialogs/propertydialogs.h"

#include "core/classregistry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHash>
#include <QLineEdit>
#include <QPushButton>

template <typename W>
W *widget(QWidget *dialog, const QString &name)
{
    W *found = dialog->findChild<W *>(name);
    if (!found)
        qWarning("no widget %s", qPrintable(name));
    return found;
}

inline void clickOk(QDialog *dialog)
{
    widget<QPushButton>(dialog, QStringLiteral("OKBtn"))->click();
}

inline void clickCancel(QDialog *dialog)
{
    widget<QPushButton>(dialog, QStringLiteral("CancelBtn"))->click();
}

// Opens the subject's dialog through the dispatch, lets `answer` work on it, and gives
// the entry point's result.
inline bool editWith(DesignerForm &f, Component *subject, std::function<void(QDialog *)> answer)
{
    whenModal(std::move(answer));
    return editElementProperties(nullptr, *f.designer, subject);
}

// The subject of class `className` on a detail band of `f` (the report for the report).
inline Component *subjectOf(DesignerForm &f, const QString &className)
{
    TVARazeraBand *band = f.band(QStringLiteral("Detail"), 0);
    if (className == QLatin1String("TDesignQuickReport"))
        return f.report;
    Component *subject = ClassRegistry::instance().create(className, &f.form);
    if (!subject && className == QLatin1String("TQRLabel"))
        subject = new TQRLabel(&f.form);
    if (!subject)
        return nullptr;
    subject->setName(QStringLiteral("Subject"));
    if (auto *object = qobject_cast<TQRModelObject *>(subject); object && !qobject_cast<TQRCustomBand *>(subject))
        object->setParentPanel(band);
    return subject;
}

// The accelerator of a caption: the character after a single "&", lower case; none when
// the caption has no "&" ("&&" is a plain ampersand).
inline QChar mnemonic(const QString &text)
{
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != QLatin1Char('&'))
            continue;
        if (text[i + 1] == QLatin1Char('&')) {
            ++i;
            continue;
        }
        return text[i + 1].toLower();
    }
    return QChar();
}

// The first two captions that share an accelerator, as "first / second"; empty when
// every accelerator is distinct.
inline QString acceleratorClash(const QStringList &captions)
{
    QHash<QChar, QString> owners;
    for (const QString &caption : captions) {
        const QChar key = mnemonic(caption);
        if (key.isNull())
            continue;
        if (owners.contains(key))
            return owners.value(key) + QStringLiteral(" / ") + caption;
        owners.insert(key, caption);
    }
    return QString();
}

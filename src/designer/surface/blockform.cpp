/*
 * Shows a modal dialog for the options of one element or of a whole selection and writes them back
 * on OK. EditElementOptions() builds a new form each time, lets fill() load it from the element,
 * runs it, and calls apply() only when it was accepted. apply() handles name and hint itself and
 * leaves flags and sizes to applyTo(), once per selected element. A blank position field means
 * "leave as is", which is how one form can serve several elements with different sizes.
 */
#include "blockform.h"

#include "keyfilterededit.h"

#include "core/component.h"
#include "core/propertyaccess.h"
#include "engine/bands.h"
#include "engine/modelobject.h"
#include "engine/printable.h"
#include "platform/userinteraction.h"
#include "reportfile/messagecatalogue.h"
#include "widgets/language.h"

#include "core/stringlist.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

#include <optional>

namespace {
// The order is shared with m_position and with the setter table in applyTo(): 0 is Left, 3 is
// Height.
const char *const kPositionCaptions[] = {"Left", "Top", "Width", "Height"};

QString formatUnits(double v)
{
    // 12.5 becomes 12.50, or 12,50 where the locale has a decimal comma; applyTo() reads the text
    // back through the same default locale.
    return QLocale().toString(v, 'f', 2);
}

bool isBand(const Component *c)
{
    return qobject_cast<const TQRCustomBand *>(c) != nullptr;
}
} // namespace

TBlockForm::TBlockForm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("BlockForm"));
    setWindowTitle(QStringLiteral("Options"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint);
    auto *layout = new QVBoxLayout(this);

    auto *form = new QFormLayout;
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("NameEdit"));
    m_name->setMaxLength(255);
    form->addRow(QStringLiteral("Name:"), m_name);
    m_hint = new QLineEdit(this);
    m_hint->setObjectName(QStringLiteral("HintEdit"));
    m_hintLabel = new QLabel(QStringLiteral("Hint"), this);
    m_hintLabel->setObjectName(QStringLiteral("HintLabel"));
    m_hintLabel->setBuddy(m_hint);
    form->addRow(m_hintLabel, m_hint);
    layout->addLayout(form);

    auto *position = new QGroupBox(QStringLiteral("Position"), this);
    position->setObjectName(QStringLiteral("PositionGroupBox"));
    auto *positionForm = new QFormLayout(position);
    const QChar separator = QLocale().decimalPoint().at(0);
    for (int i = 0; i < 4; ++i) {
        m_position[i] = new KeyFilteredEdit(KeyFilteredEdit::decimal(separator), position);
        m_position[i]->setObjectName(QStringLiteral("Edit%1").arg(i + 1));
        positionForm->addRow(QString::fromLatin1(kPositionCaptions[i]), m_position[i]);
    }

    auto *actions = new QGroupBox(QStringLiteral("Actions"), this);
    actions->setObjectName(QStringLiteral("ActionsGroupBox"));
    auto *actionsLayout = new QVBoxLayout(actions);
    m_change = addCheck(actionsLayout, QStringLiteral("ChangeCheckBox"), QStringLiteral("no &changing"));
    m_edit = addCheck(actionsLayout, QStringLiteral("EditCheckBox"), QStringLiteral("no &editing"));
    m_move = addCheck(actionsLayout, QStringLiteral("MoveCheckBox"), QStringLiteral("no &moving"));
    m_resize = addCheck(actionsLayout, QStringLiteral("ResizeCheckBox"), QStringLiteral("no &resizing"));
    m_delete = addCheck(actionsLayout, QStringLiteral("DeleteCheckBox"), QStringLiteral("no &deletion"));

    auto *columns = new QHBoxLayout;
    columns->addWidget(position);
    columns->addWidget(actions);
    layout->addLayout(columns);

    auto *design = new QGroupBox(QStringLiteral("In design mode:"), this);
    design->setObjectName(QStringLiteral("DesignGroupBox"));
    auto *designLayout = new QVBoxLayout(design);
    m_fixBottom = addCheck(designLayout, QStringLiteral("FixBottomPosCheckBox"),
                           QStringLiteral("keep position relative to band bottom"));
    m_stretch = addCheck(designLayout, QStringLiteral("StretchHeightCheckBox"),
                         QStringLiteral("autostretch height with band"));
    layout->addWidget(design);

    // A locked position or size cannot be typed; the two band-following switches
    // exclude each other.
    connect(m_move, &QCheckBox::toggled, this, [this](bool on) {
        m_position[0]->setEnabled(!on);
        m_position[1]->setEnabled(!on);
    });
    connect(m_resize, &QCheckBox::toggled, this, [this](bool on) {
        m_position[2]->setEnabled(!on);
        m_position[3]->setEnabled(!on);
    });
    // Unticking does nothing, so both may be off. Ticking one fires the other's toggled signal
    // with false if that was on, and there the chain ends.
    connect(m_fixBottom, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            m_stretch->setChecked(false);
    });
    connect(m_stretch, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            m_fixBottom->setChecked(false);
    });

    auto *buttons = new QDialogButtonBox(this);
    auto *ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("Button1"));
    ok->setDefault(true);
    auto *cancel = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("Button2"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    applyLanguage(this, QStringLiteral("BlockForm"));
    // The third group shows no caption once translated.
    design->setTitle(QString());
}

QCheckBox *TBlockForm::addCheck(QLayout *layout, const QString &name, const QString &caption)
{
    auto *box = new QCheckBox(caption, this);
    box->setObjectName(name);
    // Adding the box to the layout of a group box moves it from the dialog to that group, which
    // then owns it.
    layout->addWidget(box);
    return box;
}

void TBlockForm::fill(const ElementOptionsHost &host, Component *element)
{
    const bool hasHint = HasProperty(element, QStringLiteral("Hint"));
    m_hint->setEnabled(hasHint);
    m_hintLabel->setEnabled(hasHint);
    if (hasHint)
        m_hint->setText(GetStrProperty(element, QStringLiteral("Hint")));
    // Both switches describe how an element follows its band, so they are not offered for a band
    // itself.
    if (isBand(element)) {
        m_fixBottom->setEnabled(false);
        m_stretch->setEnabled(false);
    }
    // The name is guarded along with the five protections, so allowBlockEdit decides on renaming
    // too.
    for (QWidget *w : {static_cast<QWidget *>(m_name), static_cast<QWidget *>(m_change), static_cast<QWidget *>(m_edit),
                       static_cast<QWidget *>(m_move), static_cast<QWidget *>(m_resize),
                       static_cast<QWidget *>(m_delete)})
        w->setEnabled(host.allowBlockEdit);
    for (KeyFilteredEdit *edit : m_position)
        edit->clear();
    // The fields are set by hand because the handlers on the two boxes do not run here: their
    // signals are blocked further down, and with several elements selected the boxes are not set
    // at all. In that case the locks of the element passed in decide for the whole form.
    const bool blockMove = GetBoolProperty(element, QStringLiteral("BlockMove"));
    const bool blockResize = GetBoolProperty(element, QStringLiteral("BlockResize"));
    m_position[0]->setEnabled(!blockMove);
    m_position[1]->setEnabled(!blockMove);
    m_position[2]->setEnabled(!blockResize);
    m_position[3]->setEnabled(!blockResize);

    // With more than one element the return leaves the check boxes unticked and the positions
    // blank, as a newly built form has them.
    if (host.selection.size() > 1) {
        // Several: the name belongs to one element only, so it is not offered.
        m_name->setEnabled(false);
        return;
    }
    m_name->setText(element->name());
    const struct {
        QCheckBox *box;
        const char *property;
    } flags[] = {{m_change, "BlockChange"},  {m_edit, "BlockEdit"},
                 {m_move, "BlockMove"},      {m_resize, "BlockResize"},
                 {m_delete, "BlockDelete"},  {m_fixBottom, "FixBottomPosition"},
                 {m_stretch, "StretchHeightWithBand"}};
    for (const auto &f : flags) {
        // Without the blocker, loading an element that has both band switches set would untick the
        // first as the second is ticked, and the form would show something other than what is
        // stored.
        const QSignalBlocker block(f.box);
        f.box->setChecked(GetBoolProperty(element, QString::fromLatin1(f.property)));
    }
    auto *object = qobject_cast<TQRModelObject *>(element);
    if (!object)
        return;
    const TQRPrintableSize *size = object->size();
    // A band offers its height alone; the other three fields stay blank, and the height still
    // obeys the BlockResize setting made above.
    if (isBand(element)) {
        m_position[0]->setEnabled(false);
        m_position[1]->setEnabled(false);
        m_position[2]->setEnabled(false);
        m_position[3]->setText(formatUnits(size->height()));
    } else if (qobject_cast<TQRPrintable *>(element)) {
        m_position[0]->setText(formatUnits(size->left()));
        m_position[1]->setText(formatUnits(size->top()));
        m_position[2]->setText(formatUnits(size->width()));
        m_position[3]->setText(formatUnits(size->height()));
    }
}

// The protections are written only by a user who may change them: their boxes are
// disabled otherwise, and with several elements selected they start unticked, so writing
// them would clear every selected element's protections.
bool TBlockForm::applyTo(Component *element, bool protections) const
{
    // These two are not protections and are written whatever the argument says.
    SetBoolProperty(element, QStringLiteral("FixBottomPosition"), m_fixBottom->isChecked());
    SetBoolProperty(element, QStringLiteral("StretchHeightWithBand"), m_stretch->isChecked());
    if (protections) {
        SetBoolProperty(element, QStringLiteral("BlockChange"), m_change->isChecked());
        SetBoolProperty(element, QStringLiteral("BlockEdit"), m_edit->isChecked());
        SetBoolProperty(element, QStringLiteral("BlockMove"), m_move->isChecked());
        SetBoolProperty(element, QStringLiteral("BlockResize"), m_resize->isChecked());
        SetBoolProperty(element, QStringLiteral("BlockDelete"), m_delete->isChecked());
    }

    auto *object = qobject_cast<TQRModelObject *>(element);
    if (!object)
        return true;
    TQRPrintableSize *size = object->size();
    using Setter = void (TQRPrintableSize::*)(double);
    const Setter setters[] = {&TQRPrintableSize::setLeft, &TQRPrintableSize::setTop, &TQRPrintableSize::setWidth,
                              &TQRPrintableSize::setHeight};
    // 3 skips to Height, the one field a band offers.
    const int first = isBand(element) ? 3 : 0;
    if (!isBand(element) && !qobject_cast<TQRPrintable *>(element))
        return true;
    for (int i = first; i < 4; ++i) {
        // A blank field keeps the element's own value: typing 5 into Left alone for three selected
        // elements sets Left to 5 on each and leaves their tops and sizes as they were.
        const QString text = m_position[i]->text().trimmed();
        if (text.isEmpty())
            continue;
        bool ok = false;
        const double value = QLocale().toDouble(text, &ok);
        // Zero is accepted, negative or unreadable text is not. The loop stops at once, so with 10
        // in Left and abc in Top, Left is already 10 while Width and Height are not looked at.
        if (!ok || value < 0)
            return false;
        (size->*setters[i])(value);
    }
    return true;
}

void TBlockForm::apply(const ElementOptionsHost &host, Component *element) const
{
    // The host's callbacks are optional, hence the tests. This one is called for each accepted
    // form, even if no value differs.
    if (host.setModified)
        host.setModified();
    // The hint goes to the element passed in alone, also when several are selected.
    if (HasProperty(element, QStringLiteral("Hint")))
        SetStrProperty(element, QStringLiteral("Hint"), m_hint->text());
    const bool several = host.selection.size() > 1;
    // trySetName() is reached only for a single element whose name was edited. A refused name is
    // reported and the remaining options are still applied.
    if (!several && m_name->text() != element->name() && !element->trySetName(m_name->text())) {
        if (host.catalogue)
            ShowRuntimeMessage(*host.catalogue, QStringLiteral("Invalid componentname"));
        else
            ShowRuntimeMessage(TStringList(), QStringLiteral("Invalid componentname"));
    }
    if (!several) {
        if (!applyTo(element, host.allowBlockEdit))
            userInteraction().showError(QStringLiteral("Invalid top, left, width or height value!"));
        if (host.selectOnly)
            host.selectOnly(element);
        return;
    }
    for (Component *c : host.selection)
        applyTo(c, host.allowBlockEdit);
    if (host.updateCommandStates)
        host.updateCommandStates();
}

bool EditElementOptions(const ElementOptionsHost &host, Component *element, QWidget *parent)
{
    // BlockDelete serves as the test for an element that has these options; without it no dialog
    // is shown.
    if (!element || !HasProperty(element, QStringLiteral("BlockDelete")))
        return false;
    TBlockForm form(parent);
    form.fill(host, element);
    if (form.exec() == QDialog::Accepted)
        form.apply(host, element);
    // True says that the dialog was shown, also when it was cancelled, not that something changed.
    return true;
}

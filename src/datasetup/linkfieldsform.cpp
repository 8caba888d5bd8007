/*
 * Builds the dialog that pairs detail fields with master fields and keeps its widgets in step with
 * a LinkPairs object. The pairs live only in that object: Add and Clear change it and then call
 * refresh, which rewrites the lists, the detail edit and the button states from it. The one thing
 * read back from a widget is the master field picked in the combo box. Cancel doesn't undo the
 * pairs, so a caller has to check how the dialog ended before using result().
 */
#include "linkfieldsform.h"

#include "widgets/language.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TDBSetupFieldlistForm::TDBSetupFieldlistForm(const QString &caption, const QStringList &detailFields,
                                             const QStringList &masterFields, const QString &link, QWidget *parent)
    : QDialog(parent), m_pairs(detailFields, masterFields, link)
{
    setObjectName(QStringLiteral("DBSetupFieldListForm"));
    setWindowTitle(caption);

    m_detail = new QLineEdit(this);
    m_detail->setObjectName(QStringLiteral("DetailFieldEdit"));
    // The detail side is no choice: it shows the field that the next Add will pair.
    m_detail->setReadOnly(true);
    m_master = new QComboBox(this);
    m_master->setObjectName(QStringLiteral("MasterFieldComboBox"));
    m_add = new QPushButton(QStringLiteral("&Add"), this);
    m_add->setObjectName(QStringLiteral("AddButton"));
    auto *joinedGroup = new QGroupBox(QStringLiteral("Joined Fields"), this);
    joinedGroup->setObjectName(QStringLiteral("GroupBox1"));
    m_joined = new QListWidget(joinedGroup);
    m_joined->setObjectName(QStringLiteral("JoinedFieldsListBox"));
    m_clear = new QPushButton(QStringLiteral("&Clear"), joinedGroup);
    m_clear->setObjectName(QStringLiteral("ClearButton"));
    auto *joinedLayout = new QVBoxLayout(joinedGroup);
    joinedLayout->addWidget(m_joined);
    joinedLayout->addWidget(m_clear, 0, Qt::AlignRight);

    auto *grid = new QGridLayout;
    auto *detailLabel = new QLabel(QStringLiteral("&Detail Field"), this);
    detailLabel->setObjectName(QStringLiteral("Label1"));
    detailLabel->setBuddy(m_detail);
    auto *masterLabel = new QLabel(QStringLiteral("&Master Field"), this);
    masterLabel->setObjectName(QStringLiteral("Label2"));
    masterLabel->setBuddy(m_master);
    grid->addWidget(detailLabel, 0, 0);
    grid->addWidget(masterLabel, 0, 1);
    grid->addWidget(m_detail, 1, 0);
    grid->addWidget(m_master, 1, 1);
    grid->addWidget(m_add, 1, 2);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("OKButton"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("CancelButton"));
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(joinedGroup, 1);
    layout->addWidget(buttons);

    // The answer of add can be ignored: a refused field changes nothing, and refresh then shows
    // the same state again.
    connect(m_add, &QPushButton::clicked, this, [this] {
        m_pairs.add(m_master->currentText());
        refresh();
    });
    connect(m_clear, &QPushButton::clicked, this, [this] {
        m_pairs.clear();
        refresh();
    });
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    applyLanguage(this, objectName());
    refresh();
}

void TDBSetupFieldlistForm::refresh()
{
    m_joined->clear();
    m_joined->addItems(m_pairs.pairTexts());
    m_master->clear();
    m_master->addItems(m_pairs.offeredMasters());
    m_detail->setText(m_pairs.nextDetail());
    // This reads the combo's count, so the combo must be filled first. With two detail fields and
    // one master field, one Add leaves canAdd true but nothing to offer, and the button goes off.
    m_add->setEnabled(m_pairs.canAdd() && m_master->count() > 0);
    // Once each detail field has a partner, -1 blanks the combo even if master fields are left
    // over.
    m_master->setCurrentIndex(m_pairs.canAdd() ? 0 : -1);
    m_clear->setEnabled(m_pairs.canClear());
}

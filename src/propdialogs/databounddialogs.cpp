/*
 * Builds the property dialogs of three elements bound to a dataset: a text field, a rich text
 * field and a picture. Each puts a DataFieldPair at the top for choosing dataset and field, adds
 * its own options and registers callbacks that write to the element on OK. The helpers at the
 * start classify a field, which decides some options of the text dialog. The picture dialog has no
 * stored alignment to read: it derives one from the element's bounds and applies a new one by
 * changing them.
 */
#include "datafieldpair.h"
#include "dialogfactories.h"
#include "propertydialog.h"

#include "designer/engine/qrepdesigner.h"
#include "elements/designgraphicelements.h"
#include "elements/designtextelements.h"

#include "core/propertyaccess.h"
#include "data/field.h"
#include "engine/bands.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

// A missing field isn't text, so callers that want to treat "no field" differently must test for
// it themselves. Memo types are left to isMemoField.
bool isTextField(const TField *field)
{
    if (!field)
        return false;
    const auto type = field->dataType();
    return type == Db::ftString || type == Db::ftFixedChar || type == Db::ftWideString;
}

bool isMemoField(const TField *field)
{
    return field && (field->dataType() == Db::ftMemo || field->dataType() == Db::ftFmtMemo);
}

QString dataSetName(const TDataSet *set)
{
    return set ? set->name() : QString();
}

// Edits a database text. Two things depend on other controls: the reprint boxes follow the
// suppress box, and the display format follows the type of the chosen field.
class DataFieldDialog : public PropertyDialog
{
public:
    DataFieldDialog(QWidget *parent, TQRepDesigner &designer, TVARazeraDBText *text)
        : PropertyDialog(parent, designer, text, QStringLiteral("TDBTextPropertyForm"))
    {
        m_pair = new DataFieldPair(this, designer, text->dataSet(), text->dataField(), fields(),
                                   QStringLiteral("&Data field"));
        const QString datafield = runtimeText(QStringLiteral("Datafield"), QStringLiteral("Data field"));
        setWindowTitle(m_pair->dataSet() ? datafield + QLatin1Char(' ') + dataSetName(m_pair->dataSet()) : datafield);
        const bool blockChange = GetBoolProperty(text, QStringLiteral("BlockChange"));
        // BlockChange locks the choice of data but not the formatting options below. The OK
        // callback still runs and writes the selection the locked lists show.
        m_pair->dataSetList()->setEnabled(!blockChange);
        m_pair->fieldList()->setEnabled(!blockChange);
        DataFieldPair *pair = m_pair;
        onOk([text, pair] {
            // No dataset in the pair means the element keeps its own rather than losing it.
            if (TDataSet *set = pair->dataSet())
                text->setDataSet(set);
            text->setDataField(pair->fieldName());
            // The caption takes the field's display label only when the field was actually found;
            // with an unresolved name the old caption stays.
            if (pair->dataSet() && pair->field())
                text->setCaption(pair->field()->displayLabel());
        });

        m_suppress = boolCheck(QStringLiteral("SuppressCheckBox"), QStringLiteral("Suppress printing of repeated values"),
                               QStringLiteral("SuppressRepeatedValues"));
        m_reprintPage = boolCheck(QStringLiteral("ReprintOnNewPageCheckBox"),
                                  QStringLiteral("Reprint suppressed data field on new page"), QStringLiteral("ReprintOnNewPage"));
        m_reprintGroup = boolCheck(QStringLiteral("ReprintOnNewGroupCheckBox"),
                                   QStringLiteral("Reprint suppressed data field on start of new group"),
                                   QStringLiteral("ReprintOnNewGroup"));
        // Reprint flags stored without suppression have no effect, so they are shown as off. An
        // element with ReprintOnNewPage set but SuppressRepeatedValues unset opens with both
        // reprint boxes unchecked.
        if (!m_suppress->isChecked()) {
            m_reprintPage->setChecked(false);
            m_reprintGroup->setChecked(false);
        }
        // Both reprint rules only mean something while repeats are suppressed.
        const auto follow = [this] {
            // Only the enabled state follows. Unchecking and rechecking the suppress box brings
            // the reprint choices back as they were.
            m_reprintPage->setEnabled(m_suppress->isChecked());
            m_reprintGroup->setEnabled(m_suppress->isChecked());
        };
        follow();
        connect(m_suppress, &QCheckBox::toggled, this, follow);
        for (QCheckBox *box : {m_suppress, m_reprintPage, m_reprintGroup})
            options()->addWidget(box);
        options()->addWidget(boolCheck(QStringLiteral("BlankIfZeroCheckBox"),
                                       QStringLiteral("Suppress printing if value of data field is 0"), QStringLiteral("BlankIfZero")));
        option(QStringLiteral("WordWrapCheckBox"), QStringLiteral("Automatic word-wrap"), QStringLiteral("WordWrap"));
        m_mask = textEdit(QStringLiteral("MaskEdit"), QStringLiteral("Display Format"), QStringLiteral("Mask"));

        m_stretch = new QCheckBox(QStringLiteral("Autostretch height"), this);
        m_stretch->setObjectName(QStringLiteral("AutoStretchCheckBox"));
        // The height can stretch only inside a band, so the box is disabled for an element without
        // one.
        m_stretch->setEnabled(text->parentBand() != nullptr);
        options()->addWidget(m_stretch);
        const TField *field = m_pair->field();
        // The stored flag is shown only for text and memo fields or when the field is unknown. For
        // a number field the box starts unchecked even if the flag is set, and OK then stores it
        // as off.
        m_stretch->setChecked((!field || isTextField(field) || isMemoField(field)) && text->autoStretch());
        QCheckBox *stretch = m_stretch;
        onOk([text, stretch] {
            // Without a band the user couldn't change the box, so the stored flag is left alone.
            if (stretch->isEnabled())
                text->setAutoStretch(stretch->isChecked());
        });
        // Sets the state for the field the dialog opens with; fieldChanged covers later choices.
        followField();
        connect(m_pair, &DataFieldPair::fieldChanged, this, [this] { followField(); });

        option(QStringLiteral("AutoSizeCheckBox"), QStringLiteral("Autosize width"), QStringLiteral("AutoSize"));
        option(QStringLiteral("TransparentCheckBox"), QStringLiteral("Transparent"), QStringLiteral("Transparent"));
        alignmentList();
        fontButton();
        elementColorButton();
        finish();
    }

private:
    // A display format doesn't apply to text. With no field, isTextField answers false and the
    // mask stays editable, so a format can be entered before the field is known.
    void followField() { m_mask->setEnabled(!isTextField(m_pair->field())); }

    DataFieldPair *m_pair;
    QCheckBox *m_suppress;
    QCheckBox *m_reprintPage;
    QCheckBox *m_reprintGroup;
    QCheckBox *m_stretch;
    QLineEdit *m_mask;
};

// Edits a database rich text. It is simpler than DataFieldDialog: the caption isn't touched on OK,
// and no option depends on another. The element must have a dataset, which the factory below
// checks before creating it.
class RichTextFieldDialog : public PropertyDialog
{
public:
    RichTextFieldDialog(QWidget *parent, TQRepDesigner &designer, TVARazeraDBRichtext *text)
        : PropertyDialog(parent, designer, text, QStringLiteral("TDBRichtextPropertyForm"))
    {
        setWindowTitle(QStringLiteral("Richtext ") + runtimeText(QStringLiteral("Datafield"), QStringLiteral("Data field"))
                       + QLatin1Char(' ') + dataSetName(text->dataSet()));
        auto *pair = new DataFieldPair(this, designer, text->dataSet(), text->dataField(), fields(),
                                       QStringLiteral("&Data field"), DataFieldPair::FieldKind::Memo);
        pair->fieldList()->setEnabled(!GetBoolProperty(text, QStringLiteral("BlockChange")));
        onOk([text, pair] {
            // As in the text dialog, an empty choice doesn't take the dataset away.
            if (TDataSet *set = pair->dataSet())
                text->setDataSet(set);
            text->setDataField(pair->fieldName());
        });
        alignmentList(QStringLiteral("&Alignment:"));
        option(QStringLiteral("AutoStretchCheckBox"), QStringLiteral("Autostretch height"), QStringLiteral("AutoStretch"));
        fontButton();
        elementColorButton();
        finish();
    }
};

// Where a picture sits in its band, as the database image dialog offers it.
enum class ImageAlign { None, Top, Bottom, Left, Right };

// Works the alignment out from the bounds, with exact comparisons. In a band of 700 by 100, an
// element 700 wide and 40 high is Top at 0,0 and Bottom at 0,60, since 60 + 40 = 100. One unit off
// in either direction gives None.
ImageAlign alignmentOf(const TQRModelObject *element)
{
    const TQRBasePanel *band = element->parentPanel();
    if (!band)
        return ImageAlign::None;
    const int w = band->width(), h = band->height();
    const bool fullWidth = element->left() == 0 && element->width() == w;
    const bool fullHeight = element->top() == 0 && element->height() == h;
    // An element filling the whole band touches all four edges and would pass the Top test below,
    // so it is sorted out first as None.
    if (fullWidth && fullHeight)
        return ImageAlign::None;
    if (fullWidth && element->top() == 0)
        return ImageAlign::Top;
    if (fullWidth && element->top() + element->height() == h)
        return ImageAlign::Bottom;
    if (fullHeight && element->left() == 0)
        return ImageAlign::Left;
    // In a band 700 wide, a full-height element 200 wide is Right when its left is 500.
    if (fullHeight && element->left() + element->width() == w)
        return ImageAlign::Right;
    return ImageAlign::None;
}

// Moves the element to one edge and stretches it along that edge; its size across the edge is
// kept. For Bottom in a band of 700 by 100, an element 40 high gets the bounds 0, 60, 700, 40,
// which alignmentOf then reads back as Bottom. None leaves the bounds alone, as there is no
// earlier position to return to.
void align(TQRModelObject *element, ImageAlign where)
{
    const TQRBasePanel *band = element->parentPanel();
    if (!band || where == ImageAlign::None)
        return;
    const int w = band->width(), h = band->height();
    switch (where) {
    case ImageAlign::Top: element->setBounds(0, 0, w, element->height()); break;
    case ImageAlign::Bottom: element->setBounds(0, h - element->height(), w, element->height()); break;
    case ImageAlign::Left: element->setBounds(0, 0, element->width(), h); break;
    case ImageAlign::Right: element->setBounds(w - element->width(), 0, element->width(), h); break;
    case ImageAlign::None: break;
    }
}

// Edits a database picture. Alignment is a one-time move made on OK, not a setting that keeps the
// picture at the edge when the band is resized later.
class DatabaseImageDialog : public PropertyDialog
{
public:
    DatabaseImageDialog(QWidget *parent, TQRepDesigner &designer, TVARazeraDBImage *image)
        : PropertyDialog(parent, designer, image, QStringLiteral("TDBImagePropertyForm"))
    {
        // The placeholder is replaced as plain text, so a translation may put the dataset's name
        // wherever it likes or leave it out.
        setWindowTitle(runtimeText(QStringLiteral("GraphicFrom"), QStringLiteral("Graphic from %s"))
                           .replace(QStringLiteral("%s"), dataSetName(image->dataSet())));
        auto *pair = new DataFieldPair(this, designer, image->dataSet(), image->dataField(), fields(),
                                       QStringLiteral("&Data field"), DataFieldPair::FieldKind::Picture);
        pair->fieldList()->setEnabled(!GetBoolProperty(image, QStringLiteral("BlockChange")));
        onOk([image, pair] {
            if (TDataSet *set = pair->dataSet())
                image->setDataSet(set);
            image->setDataField(pair->fieldName());
        });
        option(QStringLiteral("StretchCheckBox"), QStringLiteral("&Stretch picture automatically"), QStringLiteral("Stretch"));
        option(QStringLiteral("CenterCheckBox"), QStringLiteral("&Center picture"), QStringLiteral("Center"));
        auto *list = new QComboBox(this);
        list->setObjectName(QStringLiteral("AlignComboBox"));
        // Both arrays and ImageAlign share one order, because the list position is cast to the
        // enum. A new alignment has to be added at the same place in all three, and the loop's
        // count raised.
        const char *keys[] = {"ImgAlign None", "ImgAlign Top", "ImgAlign Bottom", "ImgAlign Left", "ImgAlign Right"};
        const char *builtIn[] = {"none", "Top", "Bottom", "Left", "Right"};
        for (int i = 0; i < 5; ++i)
            list->addItem(runtimeText(QLatin1String(keys[i]), QLatin1String(builtIn[i])));
        list->setCurrentIndex(int(alignmentOf(image)));
        addField(fields(), QStringLiteral("&Alignment"), list);
        onOk([image, list] {
            // Bounds change only if the user picked something other than what they already amount
            // to, so confirming for another option doesn't move the picture. A picture filling its
            // band shows as none, and choosing Top for it sets the same bounds again.
            if (list->currentIndex() != int(alignmentOf(image)))
                align(image, ImageAlign(list->currentIndex()));
        });
        finish();
    }
};

} // namespace

namespace DialogFactories {

std::unique_ptr<PropertyDialog> dataField(QWidget *parent, TQRepDesigner &designer, Component *subject)
{
    return make<DataFieldDialog, TVARazeraDBText>(parent, designer, subject);
}

std::unique_ptr<PropertyDialog> richTextField(QWidget *parent, TQRepDesigner &designer, Component *subject)
{
    auto *text = qobject_cast<TVARazeraDBRichtext *>(subject);
    // There is no dialog for a rich text without a dataset, so callers must be ready for a null
    // result.
    if (!text->dataSet())
        return nullptr;
    return std::make_unique<RichTextFieldDialog>(parent, designer, text);
}

std::unique_ptr<PropertyDialog> databaseImage(QWidget *parent, TQRepDesigner &designer, Component *subject)
{
    return make<DatabaseImageDialog, TVARazeraDBImage>(parent, designer, subject);
}

} // namespace DialogFactories

/*
 * Implements the dialogs for shapes and images, built by the two factory functions at the end.
 * Each constructor fills its controls from the element and registers onOk handlers that write the
 * values back, so most edits wait for OK. The shape dialog needs nothing more. The image dialog
 * also reads the picture file: previews read it for display only, while accept() reads it again
 * into m_loaded and stays open on failure. The OK handler then moves m_loaded, or the clearing
 * noted in m_cleared, into the element.
 */
#include "dialogfactories.h"
#include "picturefile.h"
#include "propertydialog.h"

#include "designer/engine/qrepdesigner.h"
#include "elements/designgraphicelements.h"
#include "reportfile/choicelists.h"

#include "core/brush.h"
#include "core/pen.h"
#include "core/propertyaccess.h"
#include "engine/picture.h"
#include "platform/userinteraction.h"
#include "widgets/language.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Edits a shape's type, brush and pen. The handlers capture the shape's own brush and pen
// pointers, so both objects must stay in place until the dialog is done.
class ShapeDialog : public PropertyDialog
{
public:
    ShapeDialog(QWidget *parent, TQRepDesigner &designer, TVARazeraShape *shape)
        : PropertyDialog(parent, designer, shape, QStringLiteral("TShapePropertyForm"))
    {
        setWindowTitle(QStringLiteral("Shape"));
        struct Entry { const char *key; const char *builtIn; QR::TQRShapeType shape; };
        // The table sets the order of the list. Each row pairs a language key with its built-in
        // text and the enum value to store.
        static const Entry entries[] = {
            {"ShapeCircle", "Circle", QR::qrsCircle},
            {"ShapeHorizontalLine", "horizontal line", QR::qrsHorLine},
            {"ShapeRectangle", "Rectangle", QR::qrsRectangle},
            {"ShapeLeftRightLines", "left/right lines", QR::qrsRightAndLeft},
            {"ShapeTopBottomLines", "top/bottom lines", QR::qrsTopAndBottom},
            {"ShapeVerticalLine", "vertical line", QR::qrsVertLine},
        };
        auto *type = new QComboBox(this);
        type->setObjectName(QStringLiteral("TypeComboBox"));
        for (const Entry &e : entries) {
            // The enum value travels as the item's data, so the OK handler does not depend on the
            // row order or on translated text.
            type->addItem(runtimeText(QLatin1String(e.key), QLatin1String(e.builtIn)), int(e.shape));
            if (e.shape == shape->shape())
                type->setCurrentIndex(type->count() - 1);
        }
        // BlockChange locks only the type; brush and pen stay editable. The handler still runs and
        // writes the selected type back.
        type->setEnabled(!GetBoolProperty(shape, QStringLiteral("BlockChange")));
        addField(fields(), QStringLiteral("Type"), type);
        onOk([shape, type] { shape->setShape(QR::TQRShapeType(type->currentData().toInt())); });

        TBrush *brush = shape->brush();
        QGridLayout *brushGrid = nullptr;
        QGroupBox *brushBox = group(QStringLiteral("BrushGroupBox"), QStringLiteral("Brush"), brushGrid);
        auto *brushStyle = new QComboBox(this);
        brushStyle->setObjectName(QStringLiteral("BrushStyleComboBox"));
        brushStyle->addItems(ChoiceLists::brushStyleItems(designer.catalogue()));
        // List rows and enum values are converted by a pair of ChoiceLists functions, one for each
        // direction. Both must follow the order of brushStyleItems, or OK would store another
        // style than the one shown.
        brushStyle->setCurrentIndex(ChoiceLists::indexOfBrushStyle(brush->style()));
        onOk([brush, brushStyle] { brush->setStyle(ChoiceLists::brushStyleOfIndex(brushStyle->currentIndex())); });
        addLabelled(brushGrid, 0, QStringLiteral("&Style"), brushStyle);
        brushGrid->addWidget(colorButton(QStringLiteral("BrushColorButton"), QStringLiteral("&Color..."), brush->color(),
                                         [brush](TColor c) { brush->setColor(c); }),
                             1, 1);
        options()->addWidget(brushBox);

        TPen *pen = shape->pen();
        QGridLayout *penGrid = nullptr;
        QGroupBox *penBox = group(QStringLiteral("PenGroupBox"), QStringLiteral("Pen"), penGrid);
        auto *mode = new QComboBox(this);
        mode->setObjectName(QStringLiteral("PenModeComboBox"));
        mode->addItems(ChoiceLists::penModeItems(designer.catalogue()));
        mode->setCurrentIndex(ChoiceLists::indexOfPenMode(pen->mode()));
        onOk([pen, mode] { pen->setMode(ChoiceLists::penModeOfIndex(mode->currentIndex())); });
        addLabelled(penGrid, 0, QStringLiteral("&Mode"), mode);
        addLabelled(penGrid, 1, QStringLiteral("St&yle"),
                    penStyleList(QStringLiteral("PenStyleComboBox"), pen->style(),
                                 [pen](int s) { pen->setStyle(Vcl::TPenStyle(s)); }));
        StepEdit *width = widthEdit(QStringLiteral("PenWidthEdit"), pen->width(), [pen](int w) { pen->setWidth(w); });
        addLabelled(penGrid, 2, QStringLiteral("&Width"), width);
        penGrid->addWidget(colorButton(QStringLiteral("PenColorButton"), QStringLiteral("C&olor..."), pen->color(),
                                       [pen](TColor c) { pen->setColor(c); }),
                           3, 1);
        options()->addWidget(penBox);
        finish();
    }

private:
    // Places a caption in column 0 and its field in column 1 of the given row. The label's object
    // name is derived from the field's, so BrushStyleComboBox gets BrushStyleComboBoxLabel.
    void addLabelled(QGridLayout *grid, int row, const QString &caption, QWidget *field)
    {
        auto *label = new QLabel(caption, this);
        // A compound field passes its focus to an inner widget. The label is named after that
        // widget and its shortcut leads there, not to the outer container.
        QWidget *target = field->focusProxy() ? field->focusProxy() : field;
        label->setObjectName(target->objectName() + QStringLiteral("Label"));
        label->setBuddy(target);
        grid->addWidget(label, row, 0);
        grid->addWidget(field, row, 1);
    }
};

// Edits the file name, picture and display options of an image element. Browsing, typing and
// clearing change only the controls and m_cleared; the element's picture and file name are written
// by the OK handler.
class ImageDialog : public PropertyDialog
{
public:
    ImageDialog(QWidget *parent, TQRepDesigner &designer, TVARazeraImage *image)
        : PropertyDialog(parent, designer, image, QStringLiteral("TImagePropertyForm")), m_image(image)
    {
        setWindowTitle(QStringLiteral("Image"));
        // A stored name containing an asterisk is not offered as a file: the edit starts empty,
        // while the preview still shows the element's picture.
        m_file = new QLineEdit(image->filename().contains(QLatin1Char('*')) ? QString() : image->filename(), this);
        m_file->setObjectName(QStringLiteral("FileEdit"));
        m_file->setMaxLength(255);
        auto *browse = new QPushButton(QStringLiteral("..."), this);
        browse->setObjectName(QStringLiteral("FileButton"));
        browse->setFixedWidth(browse->fontMetrics().horizontalAdvance(QStringLiteral("....")) + 12);
        connect(browse, &QPushButton::clicked, this, [this] { chooseFile(); });
        auto *holder = new QWidget(this);
        holder->setObjectName(QStringLiteral("FilePanel"));
        auto *row = new QHBoxLayout(holder);
        row->setContentsMargins(0, 0, 0, 0);
        row->addWidget(m_file, 1);
        row->addWidget(browse);
        // Lets the row of edit and button act as one field whose focus goes to the edit.
        holder->setFocusProxy(m_file);
        addField(fields(), QStringLiteral("&File:"), holder);
        m_preview = new QLabel(this);
        m_preview->setObjectName(QStringLiteral("PreviewLabel"));
        m_preview->setFixedSize(160, 120);
        m_preview->setAlignment(Qt::AlignCenter);
        m_preview->setWordWrap(true);
        m_preview->setFrameShape(QFrame::StyledPanel);
        fields()->addRow(m_preview);
        showCurrentPicture();
        connect(m_file, &QLineEdit::editingFinished, this, [this] { previewFile(); });
        auto *clear = new QPushButton(QStringLiteral("C&lear picture"), this);
        clear->setObjectName(QStringLiteral("ClearButton"));
        connect(clear, &QPushButton::clicked, this, [this] { clearPicture(); });
        buttons()->addWidget(clear);

        m_autoSize = boolCheck(QStringLiteral("AutoSizeCheckBox"), QStringLiteral("A&utosize report element to fit picture"),
                               QStringLiteral("AutoSize"));
        options()->addWidget(m_autoSize);
        option(QStringLiteral("CenterCheckBox"), QStringLiteral("&Center picture"), QStringLiteral("Center"));
        option(QStringLiteral("StretchCheckBox"), QStringLiteral("&Stretch picture"), QStringLiteral("Stretch"));
        // Relies on accept() having filled m_loaded. A loaded picture comes before m_cleared, so
        // clearing and then naming a new file stores the new picture. With neither, the element's
        // picture is not touched.
        onOk([this] {
            if (!m_loaded.isNull())
                m_image->picture()->setImage(m_loaded);
            else if (m_cleared)
                m_image->picture()->clear();
            const QString name = m_file->text().trimmed();
            // Without a file name AutoSize is switched off as well, and the stored name becomes
            // empty.
            if (name.isEmpty()) {
                m_image->setAutoSize(false);
                m_image->setFilename(QString());
                return;
            }
            m_image->setFilename(name);
        });
        finish();
    }

    // A picture that cannot be read keeps the dialog open, the element untouched. The
    // picture the element holds (even one kept only, such as a metafile) stays as it is
    // unless the file name changed or the picture was cleared.
    void accept() override
    {
        const QString name = m_file->text().trimmed();
        // The file is read when its name differs from the stored one, when the element has no
        // picture, or after a clear. With an unchanged name and a picture present it is not read,
        // so the dialog can be confirmed even if the file has since gone.
        if (!name.isEmpty() && (name != m_image->filename() || m_image->picture()->isEmpty() || m_cleared)) {
            const PictureFile::Result picture = PictureFile::read(name);
            if (!picture.ok()) {
                userInteraction().showError(picture.error);
                m_file->setFocus();
                return;
            }
            // Has to be set before the base class accepts, because the OK handler takes the
            // picture from here.
            m_loaded = picture.image;
        }
        PropertyDialog::accept();
    }

private:
    QString text(const char *key, const QString &builtIn) const
    {
        return Language::text(QStringLiteral("ImagePropertyForm"), QLatin1String(key), builtIn);
    }

    // A metafile chosen here changes nothing: it could only be kept, never shown.
    void chooseFile()
    {
        const QString current = m_file->text().trimmed();
        // The file chooser opens in the folder of the name now in the edit; an empty name passes
        // no folder.
        const QString folder = current.isEmpty() ? QString() : QFileInfo(current).absolutePath();
        const auto chosen = userInteraction().chooseOpenFile(QStringLiteral("Open picture"), folder, PictureFile::filter());
        if (!chosen)
            return;
        const PictureFile::Result picture = PictureFile::read(*chosen);
        // Only a metafile is refused at once. Another unreadable file still goes into the edit and
        // shows as having no preview; accept() then reports its error.
        if (picture.metafile) {
            userInteraction().showError(picture.error);
            return;
        }
        // setText does not emit editingFinished, so the preview is updated by hand, using the
        // result already read.
        m_file->setText(*chosen);
        showFile(picture);
    }

    // m_cleared is never reset, so typing the old name again makes accept() read the file anew
    // instead of keeping the element's picture.
    void clearPicture()
    {
        m_cleared = true;
        m_loaded = QImage();
        m_file->clear();
        m_preview->setToolTip(QString());
        showPreview(QImage());
    }

    void previewFile()
    {
        const QString name = m_file->text().trimmed();
        if (name.isEmpty()) {
            m_preview->setToolTip(QString());
            showPreview(QImage());
            return;
        }
        // The stored name stands for the picture held in the element, so that one is shown without
        // reading the file. After a clear the file itself counts.
        if (name == m_image->filename() && !m_cleared && !m_image->picture()->isEmpty()) {
            showCurrentPicture();
            return;
        }
        showFile(PictureFile::read(name));
    }

    // On failure the label shows a short text and the tool tip carries the reason; success removes
    // an earlier reason.
    void showFile(const PictureFile::Result &picture)
    {
        if (!picture.ok()) {
            m_preview->setPixmap(QPixmap());
            m_preview->setText(text("NoPreview", QStringLiteral("No preview")));
            m_preview->setToolTip(picture.error);
            return;
        }
        m_preview->setToolTip(QString());
        showPreview(picture.image);
    }

    // The element's own picture; one kept only says that it cannot be shown.
    void showCurrentPicture()
    {
        const TPicture *picture = m_image->picture();
        m_preview->setToolTip(QString());
        if (!picture->isKeptOnly()) {
            showPreview(picture->image());
            return;
        }
        // Only the metafile description goes through the language texts, with the picture's own
        // description as the fallback; other kinds use that description directly.
        const QString kind = picture->keptClassName() == QLatin1String("TMetafile")
                                 ? text("Metafile", picture->keptDescription())
                                 : picture->keptDescription();
        m_preview->setPixmap(QPixmap());
        m_preview->setText(text("PictureNotShown", TPicture::notShownText()) + QStringLiteral("\n(") + kind
                           + QLatin1Char(')'));
    }

    void showPreview(const QImage &image)
    {
        if (image.isNull()) {
            m_preview->setPixmap(QPixmap());
            m_preview->setText(text("NoPicture", QStringLiteral("No picture")));
            return;
        }
        // The fixed label size is valid even before the dialog is shown. Less 4 pixels each way it
        // leaves 156 x 116: a picture of 312 x 116 shrinks to 156 x 58, while one of 100 x 80 is
        // not enlarged.
        const QSize room = m_preview->size() - QSize(4, 4);
        const QImage shown = image.width() > room.width() || image.height() > room.height()
                                 ? image.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                                 : image;
        m_preview->setPixmap(QPixmap::fromImage(shown));
    }

    TVARazeraImage *m_image;
    QLineEdit *m_file;
    QLabel *m_preview;
    QCheckBox *m_autoSize;
    // Set by accept() only after a successful read; null means there is no new picture to store.
    QImage m_loaded;
    bool m_cleared = false;
};

} // namespace

namespace DialogFactories {

std::unique_ptr<PropertyDialog> shape(QWidget *parent, TQRepDesigner &designer, Component *subject)
{
    return make<ShapeDialog, TVARazeraShape>(parent, designer, subject);
}

std::unique_ptr<PropertyDialog> image(QWidget *parent, TQRepDesigner &designer, Component *subject)
{
    return make<ImageDialog, TVARazeraImage>(parent, designer, subject);
}

} // namespace DialogFactories

/*
 * Renders the designer window in several states, its element palette and a sheet of icons into a
 * screenshot folder. SaveDesignerWindowStates runs as one sequence on a live window: each step
 * sets a selection or an application palette and then saves, so the order of the steps decides
 * what each picture shows. A failed save is remembered in one flag while the remaining pictures
 * are still taken. The icon sheet is a widget of fixed size that paints icons gathered once at
 * construction, and it shares the dark colours with the dark picture of the element palette.
 */
#include "screenshotswindowstates.h"

#include "designerreport.h"
#include "reportdesignerform.h"

#include "designer/engine/qrepdesigner.h"

#include "core/form.h"
#include "elements/designtextelements.h"
#include "engine/modelobject.h"
#include "widgets/icons/icons.h"
#include "widgets/screenshotfolder.h"

#include <QApplication>
#include <QHash>
#include <QLabel>
#include <QPainter>
#include <QPalette>
#include <QToolBar>

#include <vector>

namespace {

// A palette of dark colours, as a desktop in a dark theme gives one.
QPalette darkPalette()
{
    // Roles not set below stay as a default-constructed palette has them.
    QPalette p;
    p.setColor(QPalette::Window, QColor(0x35, 0x35, 0x35));
    p.setColor(QPalette::WindowText, QColor(0xee, 0xee, 0xee));
    p.setColor(QPalette::Base, QColor(0x2a, 0x2a, 0x2a));
    p.setColor(QPalette::AlternateBase, QColor(0x42, 0x42, 0x42));
    p.setColor(QPalette::Text, QColor(0xee, 0xee, 0xee));
    p.setColor(QPalette::Button, QColor(0x45, 0x45, 0x45));
    p.setColor(QPalette::ButtonText, QColor(0xee, 0xee, 0xee));
    p.setColor(QPalette::Highlight, QColor(0x2f, 0x80, 0xed));
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::ToolTipBase, QColor(0x45, 0x45, 0x45));
    p.setColor(QPalette::ToolTipText, QColor(0xee, 0xee, 0xee));
    return p;
}

// Every picture of the set, by the names a button, a kind or a band type asks for it.
std::vector<std::pair<QString, QIcon>> everyIcon()
{
    // The name travels with its icon because the sheet prints it as the caption; the order here is
    // the order on the sheet.
    std::vector<std::pair<QString, QIcon>> icons;
    for (const char *name :
         {"NewSpeedButton", "LoadSpeedButton", "SaveSpeedButton", "PrintSpeedButton", "PreviewSpeedButton",
          "CutSpeedButton", "CopySpeedButton", "PasteSpeedButton", "SendToBackButton", "BringToFrontButton",
          "LeftButton", "CenterHorizontalButton", "ParentCenterHorizontalButton", "HorizontalEqualButton",
          "RightButton", "TopButton", "CenterVerticalButton", "ParentCenterVerticalButton", "VerticalEqualButton",
          "BottomButton", "SpeedButton7", "NormalSpeedButton", "BandSpeedButton", "ChildSpeedbutton",
          "SubdetailSpeedButton", "GroupSpeedButton", "LabelSpeedButton", "MemoSpeedButton", "ImageSpeedButton",
          "ShapeSpeedButton", "SysdataSpeedButton", "DBTextSpeedButton", "DBImageSpeedButton",
          "ExpressionSpeedButton", "RichtextSpeedButton", "DBRichtextSpeedButton", "TeechartSpeedButton",
          "BarcodeSpeedButton", "DBBarcodeSpeedButton", "BoldSpeedButton", "ItalicSpeedButton",
          "UnderlineSpeedButton", "FontColorSpeedbutton", "TextLeftAlignButton", "TextCenterAlignButton",
          "TextRightAlignButton", "FrameSpeedButton"})
        icons.emplace_back(QString::fromLatin1(name), commandIcon(QString::fromLatin1(name)));
    // Report and band pictures come from lookups of their own, not from commandIcon.
    icons.emplace_back(QStringLiteral("TDesignQuickReport"), elementKindIcon(QStringLiteral("TDesignQuickReport")));
    for (const char *type : {"rbTitle", "rbPageHeader", "rbColumnHeader", "rbDetail", "rbGroupHeader", "rbGroupFooter",
                             "rbSummary", "rbPageFooter", "rbChild", "rbSubDetail"})
        icons.emplace_back(QString::fromLatin1(type), bandTypeIcon(QString::fromLatin1(type)));
    return icons;
}

// The sheet: each icon at 16, 24 and 32 pixels (ratio 1, 1.5 and 2 of its grid) on the
// light and the dark window colour, with its name.
class IconSheet : public QWidget
{
public:
    IconSheet() : m_icons(everyIcon())
    {
        setObjectName(QStringLiteral("IconSheet"));
        // Two icons share a row, so the count is rounded up: 5 icons give (5 + 1) / 2 = 3 rows and
        // a height of 3 * 40 + 8 = 128. This needs m_icons filled first, which the initialiser
        // list does.
        setFixedSize(2 * kColumnWidth, kRowHeight * int((m_icons.size() + 1) / 2) + 8);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        // Read from the application palette at paint time, so the light half is light only if no
        // dark palette is set on the application when the sheet is saved.
        const QColor light = QApplication::palette().color(QPalette::Window);
        const QColor dark = darkPalette().color(QPalette::Window);
        painter.fillRect(rect(), light);
        for (size_t i = 0; i < m_icons.size(); ++i) {
            // Icons run left to right, then down: index 3 lands in column 1 of row 1, at x = 460
            // and y = 44.
            const int x = int(i % 2) * kColumnWidth;
            const int y = 4 + int(i / 2) * kRowHeight;
            painter.fillRect(QRect(x + 4, y, 112, kRowHeight - 4), light);
            painter.fillRect(QRect(x + 120, y, 112, kRowHeight - 4), dark);
            int left = 0;
            // The three sizes with their gaps take 20 + 28 + 36 = 84 pixels, which fits the
            // 112-pixel field from its 4-pixel inset.
            for (int side : {16, 24, 32}) {
                // Asking for the window's pixel ratio keeps the icons sharp on dense screens. The
                // same pixmap goes onto both fields, whatever its variable name suggests, so the
                // sheet shows how one drawing reads on either ground.
                const QPixmap light16 = m_icons[i].second.pixmap(QSize(side, side), devicePixelRatioF());
                painter.drawPixmap(x + 8 + left, y + 2, light16);
                painter.drawPixmap(x + 124 + left, y + 2, light16);
                left += side + 4;
            }
            painter.setPen(palette().color(QPalette::WindowText));
            painter.drawText(QRect(x + 240, y, kColumnWidth - 244, kRowHeight - 4), Qt::AlignVCenter, m_icons[i].first);
        }
    }

private:
    static constexpr int kColumnWidth = 460;
    static constexpr int kRowHeight = 40;
    std::vector<std::pair<QString, QIcon>> m_icons;
};

std::vector<Component *> labels(DesignerReport &document)
{
    // Keeps the order of the form's components, which decides which label is selected alone and
    // which comes first in the multiple selection.
    std::vector<Component *> found;
    for (Component *c : document.form()->components())
        if (c->inherits("TVARazeraLabel"))
            found.push_back(c);
    return found;
}

} // namespace

bool SaveDesignerWindowStates(TReportDesignerForm &designer, const QString &programFolder, const ScreenshotFolder &out)
{
    bool ok = true;
    {
        // A second window with a recovery folder of its own stands in for the empty state, so the
        // caller's report need not be cleared. The block ends its life before the caller's window
        // is pictured.
        TReportDesignerForm empty(programFolder, programFolder + QStringLiteral("/recovery-empty"));
        empty.resize(designer.size());
        // The save stands left of && here and below so that it runs even after an earlier failure;
        // the other way round, one failure would skip every later picture.
        ok = out.save(&empty, QStringLiteral("designer-empty")) && ok;
        empty.close();
    }
    DesignerReport &document = *designer.document();
    document.select(nullptr);
    ok = out.save(&designer, QStringLiteral("designer-report")) && ok;

    const std::vector<Component *> found = labels(document);
    if (!found.empty()) {
        document.select(found.front());
        ok = out.save(&designer, QStringLiteral("designer-one-selected")) && ok;
    }
    // The labels of the band that holds most, as a drag around them selects them.
    QHash<QObject *, int> perBand;
    // Running maximum over the counts. While it is null the lookup gives 0, so the first band with
    // a label takes the lead; on a tie the earlier leader stays. Labels on bands A, B, B give A
    // with 1, then B with 2.
    QObject *fullest = nullptr;
    for (Component *c : found) {
        auto *label = qobject_cast<TQRModelObject *>(c);
        QObject *band = label ? label->parentPanel() : nullptr;
        if (band && ++perBand[band] > perBand.value(fullest))
            fullest = band;
    }
    TQRepDesigner *engine = designer.designer();
    // True for one call only: that call starts a new selection in place of the single label chosen
    // above, and the later ones add to it.
    bool first = true;
    for (Component *c : found) {
        auto *label = qobject_cast<TQRModelObject *>(c);
        if (label && label->parentPanel() == fullest) {
            engine->SelectComponent(first, label);
            first = false;
        }
    }
    ok = out.save(&designer, QStringLiteral("designer-several-selected")) && ok;

    // The palette as it stands in the window, used once so that its captions are seen to
    // stay.
    if (auto *palette = designer.findChild<QToolBar *>(QStringLiteral("ElementPanel"))) {
        document.select(nullptr);
        ok = out.save(palette, QStringLiteral("palette")) && ok;
        // setPalette acts on the whole application, so the old palette is kept and put back before
        // the icon sheet below reads its light colour from there.
        const QPalette before = QApplication::palette();
        QApplication::setPalette(darkPalette());
        ok = out.save(palette, QStringLiteral("palette-dark")) && ok;
        QApplication::setPalette(before);
    }

    IconSheet sheet;
    ok = out.save(&sheet, QStringLiteral("icons")) && ok;
    sheet.close();
    return ok;
}

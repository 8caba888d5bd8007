#include "datafieldwindow.h"

#include "designer/engine/qrepdesigner.h"
#include "designer/surface/designsurface.h"
#include "reportfile/datafieldlistwindow.h"

#include <QCloseEvent>
#include <QFont>
#include <QGuiApplication>
#include <QListWidget>
#include <QMainWindow>
#include <QMimeData>
#include <QScreen>
#include <QTimer>

#include <algorithm>

namespace {
// The list's drags carry the line they come from (see DesignSurface::datafieldLineOf).
class DatafieldList : public QListWidget
{
public:
    using QListWidget::QListWidget;

protected:
    QMimeData *mimeData(const QList<QListWidgetItem *> &items) const override
    {
        QMimeData *data = QListWidget::mimeData(items);
        if (data && !items.isEmpty())
            data->setData(QLatin1String(DesignSurface::kDatafieldLineFormat), QByteArray::number(row(items.first())));
        return data;
    }
};
} // namespace

DatafieldWindow::DatafieldWindow(TQRepDesigner *designer, QMainWindow *owner)
    : QDockWidget(owner), m_designer(designer), m_owner(owner), m_list(new DatafieldList(this))
{
    setObjectName(QStringLiteral("DatafieldWindow"));
    setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
    setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
    const DatafieldListWindowLayout layout = DatafieldListWindowLayoutFor(*designer, false, 0, QRect());
    setWindowTitle(layout.caption);
    m_list->setObjectName(layout.listBoxName);
    m_list->setDragEnabled(true);
    m_list->setDragDropMode(QAbstractItemView::DragOnly);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setTextElideMode(Qt::ElideRight);
    setWidget(m_list);
    setMinimumWidth(layout.width);
    owner->addDockWidget(Qt::RightDockWidgetArea, this);
    setFloating(true);
    resize(layout.width, 320);
}

void DatafieldWindow::placeBesideOwner()
{
    if (!m_designer || !isFloating())
        return;
    const QScreen *screen = m_owner->screen() ? m_owner->screen() : QGuiApplication::primaryScreen();
    const int screenWidth = screen ? screen->geometry().width() : 1024;
    const QRect owner = m_owner->geometry();
    // Maximized as it stands on the screen: a window asked to be maximized where no
    // window manager did it keeps its own size, and the window belongs beside its page.
    const bool maximized = m_owner->isMaximized() && screen && owner.width() >= screen->availableGeometry().width() - 40;
    const DatafieldListWindowLayout layout = DatafieldListWindowLayoutFor(*m_designer, maximized, screenWidth, owner);
    // The left edge counts from the owner's own left when it is not maximized (the
    // window lies inside the designer window); the top is a screen position either way.
    // Panels docked at the right (the object inspector) keep their room: the window
    // keeps its distance from the page's right edge instead of covering them.
    const int left = (maximized ? layout.left : owner.left() + layout.left) - rightDockedWidth();
    setGeometry(left, layout.top, layout.width, std::max(200, owner.height() / 2));
    m_placed = true;
}

int DatafieldWindow::rightDockedWidth() const
{
    int width = 0;
    for (const QDockWidget *dock : m_owner->findChildren<QDockWidget *>(Qt::FindDirectChildrenOnly)) {
        if (dock != this && dock->isVisible() && !dock->isFloating()
            && m_owner->dockWidgetArea(const_cast<QDockWidget *>(dock)) == Qt::RightDockWidgetArea)
            width = std::max(width, dock->width());
    }
    return width;
}

void DatafieldWindow::restorePlace(const QByteArray &place)
{
    if (!place.isEmpty() && restoreGeometry(place))
        m_placed = true;
}

void DatafieldWindow::refresh()
{
    if (!m_designer)
        return;
    const QStringList lines = m_designer->datafieldLines();
    const QList<TField *> fields = m_designer->datafieldLineFields();
    m_list->clear();
    for (int i = 0; i < lines.size(); ++i) {
        auto *item = new QListWidgetItem(lines.at(i), m_list);
        if (!fields.value(i)) {
            // A heading carries no field: it shows the dataset and cannot be dragged.
            QFont bold = item->font();
            bold.setBold(true);
            item->setFont(bold);
            item->setFlags(Qt::ItemIsEnabled);
        }
    }
    // The caption comes from the catalogue, which the language file translates after
    // this window was made.
    setWindowTitle(DatafieldListWindowLayoutFor(*m_designer, false, 0, QRect()).caption);
    const bool shown = m_designer->datafieldWindowShown();
    if (shown && !m_placed && isFloating()) {
        // Placed beside the page once the designer window stands (its docks laid out);
        // a report opened before it shows is placed when it does.
        if (m_owner->isVisible())
            placeBesideOwner();
        else
            m_owner->installEventFilter(this);
    }
    setVisible(shown);
}

bool DatafieldWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_owner && event->type() == QEvent::Show) {
        m_owner->removeEventFilter(this);
        // After the show has laid out the docks.
        QTimer::singleShot(0, this, [this] {
            if (!m_placed)
                placeBesideOwner();
        });
    }
    return QDockWidget::eventFilter(watched, event);
}

void DatafieldWindow::closeEvent(QCloseEvent *event)
{
    QDockWidget::closeEvent(event);
    if (event->isAccepted())
        Q_EMIT closedByUser();
}

/*
 * Opens a preview where the last one was left and saves its place on closing. restoreAndKeep reads
 * the stored geometry, falls back on placeFirstTime when there is none or it cannot be restored,
 * and then attaches a PlaceKeeper that waits for the close event. The ini file in the program
 * folder links one preview to the next.
 */
#include "previewplace.h"

#include "widgets/settings/designerinifile.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWidget>

namespace {

// Writes the preview's place into the ini file when it closes.
class PlaceKeeper : public QObject
{
public:
    // A child of the preview, so it lives exactly as long as the window it watches and nobody has
    // to delete it.
    PlaceKeeper(QWidget *preview, const QString &programFolder) : QObject(preview), m_folder(programFolder)
    {
        preview->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Close)
            if (auto *preview = qobject_cast<QWidget *>(watched)) {
                // The settings are read again at closing and only the geometry is replaced, so
                // that changes saved while the preview was open are not overwritten with older
                // values.
                const DesignerIniFile ini(m_folder);
                DesignerSettings settings;
                ini.read(settings);
                settings.window.previewGeometry = preview->saveGeometry();
                ini.write(settings);
            }
        // The event is passed on, so the window still closes as usual.
        return QObject::eventFilter(watched, event);
    }

private:
    QString m_folder;
};

void placeFirstTime(QWidget *preview, QWidget *owner)
{
    const QWidget *over = owner ? owner->window() : nullptr;
    // Without an owner, or when its screen is unknown, the primary screen serves; with no screen
    // at all the preview keeps its own size and place.
    const QScreen *screen = over && over->screen() ? over->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect room = screen->availableGeometry();
    // A free area of 1920 by 1040 gives a window of 1536 by 832.
    const QSize size(room.width() * 4 / 5, room.height() * 4 / 5);
    QRect place(QPoint(), size);
    place.moveCenter(over && over->isVisible() ? over->frameGeometry().center() : room.center());
    // Wholly on the screen.
    place.moveLeft(std::clamp(place.left(), room.left(), room.right() - size.width() + 1));
    // QRect::bottom() is the last pixel inside, hence the 1. In an area 1040 high starting at 0, a
    // window 832 high can start at 208 at the lowest.
    place.moveTop(std::clamp(place.top(), room.top(), room.bottom() - size.height() + 1));
    preview->resize(size);
    preview->move(place.topLeft());
}

} // namespace

void PreviewPlace::restoreAndKeep(QWidget *preview, QWidget *owner, const QString &programFolder)
{
    if (!preview)
        return;
    // The window opens where it is put here, not where dialogs are centred.
    preview->setProperty("quillonPlaced", true);
    DesignerSettings settings;
    if (!programFolder.isEmpty())
        DesignerIniFile(programFolder).read(settings);
    // restoreGeometry moves a window whose screen is gone back onto one that is there.
    if (settings.window.previewGeometry.isEmpty() || !preview->restoreGeometry(settings.window.previewGeometry))
        placeFirstTime(preview, owner);
    if (!programFolder.isEmpty())
        new PlaceKeeper(preview, programFolder);
}

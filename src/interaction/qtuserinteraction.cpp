/*
 * Shows the application's questions and notices as modal Qt dialogs and turns what the user did
 * into plain results. Each call blocks until its dialog closes and keeps nothing afterwards.
 * Dialogs are parented to whichever window is active at that moment. Dismissing an input or
 * chooser dialog gives nullopt, so callers can tell that from a real answer.
 */
#include "qtuserinteraction.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QInputDialog>
#include <QMessageBox>

namespace {
QString titleOr(const QString &title)
{
    return title.isEmpty() ? UserInteraction::applicationTitle() : title;
}
}

UserInteraction::Answer QtUserInteraction::message(Kind kind, const QString &text, Buttons buttons,
                                                   const QString &title)
{
    // Both switches start from a preset, so a value outside the enum still yields an information
    // box with an Ok button.
    QMessageBox::Icon icon = QMessageBox::Information;
    switch (kind) {
    case Kind::Information: icon = QMessageBox::Information; break;
    case Kind::Warning: icon = QMessageBox::Warning; break;
    case Kind::Error: icon = QMessageBox::Critical; break;
    case Kind::Confirmation: icon = QMessageBox::Question; break;
    }
    QMessageBox::StandardButtons b = QMessageBox::Ok;
    switch (buttons) {
    case Buttons::Ok: b = QMessageBox::Ok; break;
    case Buttons::OkCancel: b = QMessageBox::Ok | QMessageBox::Cancel; break;
    case Buttons::YesNo: b = QMessageBox::Yes | QMessageBox::No; break;
    case Buttons::YesNoCancel: b = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel; break;
    }
    QMessageBox box(icon, titleOr(title), text, b, QApplication::activeWindow());
    // exec() returns the button pressed. Cancel has no case of its own: the default takes it along
    // with any other result.
    switch (box.exec()) {
    case QMessageBox::Ok: return Answer::Ok;
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    default: return Answer::Cancel;
    }
}

std::optional<QString> QtUserInteraction::inputBox(const QString &title, const QString &prompt,
                                                   const QString &defaultValue)
{
    // The flag tells Cancel from an accepted empty text, which the returned string alone cannot
    // do.
    bool ok = false;
    const QString text = QInputDialog::getText(QApplication::activeWindow(), titleOr(title), prompt,
                                               QLineEdit::Normal, defaultValue, &ok);
    return ok ? std::optional<QString>(text) : std::nullopt;
}

std::optional<QString> QtUserInteraction::chooseOpenFile(const QString &title, const QString &folder,
                                                         const QString &filter)
{
    const QString f = QFileDialog::getOpenFileName(QApplication::activeWindow(), titleOr(title), folder, filter);
    // An accepted dialog names a file, so an empty path means Cancel.
    return f.isEmpty() ? std::nullopt : std::optional<QString>(f);
}

std::optional<QString> QtUserInteraction::chooseSaveFile(const QString &title, const QString &fileName,
                                                         const QString &filter)
{
    const QString f = QFileDialog::getSaveFileName(QApplication::activeWindow(), titleOr(title), fileName, filter);
    return f.isEmpty() ? std::nullopt : std::optional<QString>(f);
}

std::optional<QString> QtUserInteraction::chooseFolder(const QString &title, const QString &folder)
{
    const QString f = QFileDialog::getExistingDirectory(QApplication::activeWindow(), titleOr(title), folder);
    return f.isEmpty() ? std::nullopt : std::optional<QString>(f);
}

std::optional<QFont> QtUserInteraction::chooseFont(const QFont &initial)
{
    // getFont() hands back the initial font on Cancel, so only the flag shows whether one was
    // chosen.
    bool ok = false;
    const QFont f = QFontDialog::getFont(&ok, initial, QApplication::activeWindow());
    return ok ? std::optional<QFont>(f) : std::nullopt;
}

std::optional<qint32> QtUserInteraction::chooseColor(qint32 initial)
{
    // Red sits in the lowest byte: 0xFF8000 splits into red 0, green 128, blue 255. Higher bits
    // are ignored.
    const QColor start(initial & 0xFF, (initial >> 8) & 0xFF, (initial >> 16) & 0xFF);
    const QColor c = QColorDialog::getColor(start, QApplication::activeWindow());
    if (!c.isValid())
        return std::nullopt;
    // Packed in the same order with a zero top byte, so the result is never negative.
    return qint32(c.red() | (c.green() << 8) | (c.blue() << 16));
}

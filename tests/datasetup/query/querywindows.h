#pragma once

// Driving the query windows as a user would: choices in lists fire their "activated"
// signal, typing goes through key clicks.

#include "dialogdriver.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

template <typename T>
T *child(QWidget *window, const QString &name)
{
    T *w = window->findChild<T *>(name);
    if (!w)
        qFatal("no widget %s", qPrintable(name));
    return w;
}

inline void choose(QComboBox *box, const QString &text)
{
    const int index = box->findText(text);
    if (index < 0)
        qFatal("%s has no item %s", qPrintable(box->objectName()), qPrintable(text));
    box->setCurrentIndex(index);
    emit box->activated(index);
}

inline void type(QLineEdit *edit, const QString &text)
{
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

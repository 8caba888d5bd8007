#pragma once

#include <QWidget>

class QLabel;

// The full-screen greeting shown while the installer runs: a picture filling the screen
// and the product's name and version at its top left.
class SplashForm : public QWidget
{
    Q_OBJECT
public:
    SplashForm(const QString &product, const QString &version, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QLabel *m_label;
};

/*
 * Builds the splash as a frameless widget with a single label and paints its background in code,
 * with no image file. The constructor sets up the label once, while paintEvent works from the
 * current size at each repaint.
 */
#include "splashform.h"

#include "setuptexts.h"

#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QVBoxLayout>

SplashForm::SplashForm(const QString &product, const QString &version, QWidget *parent)
    : QWidget(parent, Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("SplashForm"));
    setWindowTitle(product + SetupTexts::splashCaptionSuffix());
    m_label = new QLabel(product + u' ' + version, this);
    m_label->setObjectName(QStringLiteral("ProductLabel"));
    QFont font = m_label->font();
    font.setPointSize(28);
    font.setBold(true);
    font.setItalic(true);
    m_label->setFont(font);
    m_label->setStyleSheet(QStringLiteral("color: white;"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 16, 24, 16);
    layout->addWidget(m_label, 0, Qt::AlignLeft | Qt::AlignTop);
    // The stretch takes the spare height and so keeps the label at the top.
    layout->addStretch(1);
}

void SplashForm::paintEvent(QPaintEvent *)
{
    // The picture is drawn to the form's size, so it fills any screen.
    QPainter painter(this);
    QLinearGradient sky(0, 0, 0, height());
    sky.setColorAt(0.0, QColor(0x10, 0x2a, 0x5c));
    sky.setColorAt(1.0, QColor(0x3a, 0x7b, 0xc8));
    painter.fillRect(rect(), sky);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 28));
    const int w = width(), h = height();
    // Centre and radii are fractions of the size: at 1920 by 1080 the centre is (1497.6, 669.6)
    // and the radii are 614.4 and 453.6.
    painter.drawEllipse(QPointF(w * 0.78, h * 0.62), w * 0.32, h * 0.42);
    painter.setBrush(QColor(255, 255, 255, 18));
    // Reaches past the left and bottom edges, where it is cut off.
    painter.drawEllipse(QPointF(w * 0.18, h * 0.95), w * 0.40, h * 0.30);
}

/*
 * Draws a line of text twice in the same place, first dim with each digit turned into an 8, then
 * bright as given; setText stores the text and requests the repaint.
 */
#include "schedule/lcdtext.h"

#include <QPainter>

TLcdText::TLcdText(QWidget *parent) : QWidget(parent)
{
    setMinimumHeight(44);
}

void TLcdText::setText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    update();
}

QSize TLcdText::sizeHint() const { return {260, 48}; }

void TLcdText::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), QColor(16, 24, 16));
    QFont f(QStringLiteral("Monospace"));
    f.setStyleHint(QFont::TypeWriter);
    f.setBold(true);
    // At the hinted height of 48 this gives 26 pixels; 12 is the floor.
    f.setPixelSize(qMax(12, height() * 11 / 20));
    p.setFont(f);
    // The unlit segments behind the lit text, as on a real display.
    p.setPen(QColor(40, 64, 40));
    QString unlit = m_text;
    for (QChar &c : unlit)
        if (c.isDigit())
            c = QLatin1Char('8');
    p.drawText(rect(), Qt::AlignCenter, unlit);
    p.setPen(QColor(96, 255, 96));
    p.drawText(rect(), Qt::AlignCenter, m_text);
}

/*
 * Runs an eight-panel status bar with a clock, key states, a connection light and text panels.
 * Panel 4 is the painted light and the rest are labels, so setPanelText passes over the light. A
 * one-second timer rewrites the clock, while an event filter on the application follows key
 * presses for the INS, NUM and CAPS panels. The light holds a busy and a failed flag, and failed
 * wins when it paints.
 */
#include "app/statuspanels.h"

#include "core/formats.h"
#include "platform/guard.h"

#include <QApplication>
#include <QDateTime>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QTimerEvent>

ConnectionLight::ConnectionLight(QWidget *parent) : QWidget(parent) {}

void ConnectionLight::setBusy(bool busy)
{
    m_busy = busy;
    update();
}

void ConnectionLight::setFailed(bool failed)
{
    // The busy flag is left as it is, so clearing a failure shows the latest busy state again.
    m_failed = failed;
    setToolTip(failed ? QStringLiteral("Server database tidak dapat dihubungi") : QString());
    update();
}

QSize ConnectionLight::sizeHint() const { return {50, 18}; }

void ConnectionLight::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const int d = qMin(height(), 14);
    // Centred in the widget: at 50 by 18, a circle of 14 starts at x 18, y 2.
    const QRectF r((width() - d) / 2.0, (height() - d) / 2.0, d, d);
    p.setPen(QPen(QColor(60, 60, 60), 1));
    if (m_failed) {
        // Dark with a cross: neither the busy red nor the free green.
        p.setBrush(QColor(70, 70, 70));
        p.drawEllipse(r);
        p.setPen(QPen(QColor(255, 200, 0), 2));
        // Inset by 28 percent on each side, which keeps the cross within the circle: about 6
        // pixels wide when d is 14.
        const QRectF x = r.adjusted(d * 0.28, d * 0.28, -d * 0.28, -d * 0.28);
        p.drawLine(x.topLeft(), x.bottomRight());
        p.drawLine(x.topRight(), x.bottomLeft());
        return;
    }
    p.setBrush(m_busy ? QColor(220, 40, 40) : QColor(40, 170, 60));
    p.drawEllipse(r);
}

namespace {
// Widths of panels 0 .. 7.
const int kWidths[8] = {170, 30, 30, 35, 50, 80, 150, 50};

QLabel *makeLabel(QWidget *parent, int width, Qt::Alignment align)
{
    auto *l = new QLabel(parent);
    l->setFixedWidth(width);
    l->setAlignment(align | Qt::AlignVCenter);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    return l;
}
} // namespace

StatusPanels::StatusPanels(QWidget *parent) : QStatusBar(parent)
{
    setSizeGripEnabled(false);
    for (int i = 0; i < 8; ++i) {
        QWidget *w;
        if (i == 4) {
            m_light = new ConnectionLight(this);
            m_light->setFixedWidth(kWidths[i]);
            w = m_light;
        } else {
            w = makeLabel(this, kWidths[i], i == 7 ? Qt::AlignLeft : Qt::AlignHCenter);
        }
        w->setObjectName(QStringLiteral("panel%1").arg(i));
        addWidget(w);
        m_panels << w;
    }
    // The clock panel keeps its width: its font shrinks until the longest date fits.
    QFont clockFont = m_panels.at(0)->font();
    const QString longest = QStringLiteral("Minggu, 30 Sept 2026 23:59:59");
    // Half-point steps until the text fits 162 of the 170 pixels or the size is down to 6. A font
    // set in pixels reports -1 as its point size and so stays unchanged.
    while (clockFont.pointSizeF() > 6 && QFontMetrics(clockFont).horizontalAdvance(longest) > kWidths[0] - 8)
        clockFont.setPointSizeF(clockFont.pointSizeF() - 0.5);
    m_panels.at(0)->setFont(clockFont);
    m_clock.start(1000, this);
    refreshClock();
    showKeyStates();
    // Set on the application, not on this bar, because the keys go to whichever widget has the
    // focus.
    qApp->installEventFilter(this);
}

StatusPanels::~StatusPanels() { qApp->removeEventFilter(this); }

QString StatusPanels::panelText(int index) const
{
    // The light is no label, so panel 4 gives an empty text; the index must lie in 0 to 7.
    auto *l = qobject_cast<QLabel *>(m_panels.at(index));
    return l ? l->text() : QString();
}

void StatusPanels::setPanelText(int index, const QString &text)
{
    auto *l = qobject_cast<QLabel *>(m_panels.at(index));
    if (!l)
        return;
    l->setText(text);
    // The user and group panels grow to their text (an 18-digit NIP); never below their width.
    if (index == 5 || index == 6) {
        // Worked out afresh for each text, so a shorter one lets the panel shrink back to 80 or
        // 150.
        const int frame = 2 * l->frameWidth() + 2 * l->margin() + 12;
        l->setFixedWidth(qMax(kWidths[index], l->fontMetrics().horizontalAdvance(text) + frame));
    }
}

void StatusPanels::timerEvent(QTimerEvent *event)
{
    if (event->timerId() == m_clock.timerId())
        plat::runGuarded([this] { refreshClock(); });
    else
        QStatusBar::timerEvent(event);
}

void StatusPanels::refreshClock()
{
    setPanelText(0, fmt::FormatDateTime(QStringLiteral("dddd, dd mmm yyyy h:mm:ss"), QDateTime::currentDateTime()));
}

bool StatusPanels::eventFilter(QObject *watched, QEvent *event)
{
    // A key passed on to the parents reaches the filter again: count it at the focus widget only.
    QWidget *focus = QApplication::focusWidget();
    // With no focus widget, a press arriving at any widget counts.
    if (event->type() == QEvent::KeyPress && watched->isWidgetType() && (!focus || watched == focus)) {
        auto *key = static_cast<QKeyEvent *>(event);
        // Under X the event carries the lock states as they were before this key.
        if (QGuiApplication::platformName() == QLatin1String("xcb")) {
            // Taking the state from each key press also picks up a lock changed while another
            // program had the keyboard. The toggle below then adds this key's own effect: Caps
            // Lock pressed while off arrives as off and ends as on.
            m_capsLock = key->nativeModifiers() & 0x02;
            m_numLock = key->nativeModifiers() & 0x10;
        }
        if (key->key() == Qt::Key_CapsLock)
            m_capsLock = !m_capsLock;
        else if (key->key() == Qt::Key_NumLock)
            m_numLock = !m_numLock;
        else if (key->key() == Qt::Key_Insert && !key->isAutoRepeat())
            m_insert = !m_insert;
        showKeyStates();
    }
    return QStatusBar::eventFilter(watched, event);
}

void StatusPanels::showKeyStates()
{
    auto show = [this](int panel, const QString &text, bool on) {
        setPanelText(panel, text);
        // A lock that is off keeps its caption but is greyed; the insert panel stays enabled, as
        // its text changes instead.
        m_panels.at(panel)->setEnabled(on);
    };
    show(1, m_insert ? QStringLiteral("INS") : QStringLiteral("OVR"), true);
    show(2, QStringLiteral("NUM"), m_numLock);
    show(3, QStringLiteral("CAPS"), m_capsLock);
}

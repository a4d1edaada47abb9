#include "platform/activationfocus.h"

#include <QApplication>
#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QWidget>

namespace plat {

namespace {

class ActivationFocus final : public QObject {
public:
    ActivationFocus(QWidget *form, QWidget *target) : QObject(form), m_form(form), m_target(target)
    {
        form->installEventFilter(this);
        if (form->isVisible())
            opened();
    }

    bool eventFilter(QObject *watched, QEvent *e) override
    {
        if (watched == m_form && e->type() == QEvent::Show && !m_opened)
            opened();
        return false;
    }

private:
    void opened()
    {
        m_opened = true;
        auto *sub = qobject_cast<QMdiSubWindow *>(m_form->parentWidget());
        if (QMdiArea *area = sub ? sub->mdiArea() : nullptr) {
            m_front = true;  // a new window opens in front
            connect(area, &QMdiArea::subWindowActivated, this, [this, sub](QMdiSubWindow *now) {
                if (!now)
                    return;  // the workspace lost the activation: nothing was brought in front
                const bool ours = now == sub;
                // A click into the window brings it in front with the control clicked: that one keeps
                // the focus. By its title, the menu or the keys: the field where typing starts.
                const bool clickedInside = QApplication::mouseButtons() != Qt::NoButton && m_form->underMouse();
                if (ours && !m_front && !clickedInside)
                    focusTarget();
                m_front = ours;
            });
        }
        focusTarget();
    }

    void focusTarget()
    {
        if (m_target && m_target->isEnabled())
            m_target->setFocus(Qt::ActiveWindowFocusReason);
    }

    QWidget *m_form;
    QPointer<QWidget> m_target;
    bool m_opened = false;
    bool m_front = false;
};

} // namespace

void focusOnActivation(QWidget *form, QWidget *target)
{
    if (form && target)
        new ActivationFocus(form, target);
}

} // namespace plat

#pragma once
// The main window's status bar: eight panels, left to right: date and time, insert, num lock,
// caps lock, the connection light, user, group, and one that stays empty. The clock and the
// keyboard panels keep themselves current.

#include <QBasicTimer>
#include <QLabel>
#include <QList>
#include <QStatusBar>

class ConnectionLight : public QWidget {
    Q_OBJECT
public:
    explicit ConnectionLight(QWidget *parent = nullptr);
    bool busy() const { return m_busy; }
    void setBusy(bool busy);
    // The server could not be reached by the last statement: shown until one succeeds.
    bool failed() const { return m_failed; }
    void setFailed(bool failed);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_busy = false;
    bool m_failed = false;
};

class StatusPanels : public QStatusBar {
    Q_OBJECT
public:
    explicit StatusPanels(QWidget *parent = nullptr);
    ~StatusPanels() override;

    int panelCount() const { return int(m_panels.size()); }
    QWidget *panel(int index) const { return m_panels.at(index); }
    QString panelText(int index) const;
    void setPanelText(int index, const QString &text);
    ConnectionLight *light() const { return m_light; }
    void refreshClock();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void timerEvent(QTimerEvent *event) override;

private:
    void showKeyStates();

    QList<QWidget *> m_panels;
    ConnectionLight *m_light;
    // A plain timer: it sends no statement, so it ticks on while the program waits for the server.
    QBasicTimer m_clock;
    bool m_insert = true;
    bool m_numLock = false;
    bool m_capsLock = false;
};

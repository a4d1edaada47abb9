#pragma once
// An LCD-like display of a line of text (digits and month names alike): lit characters over
// the unlit segments of their digits.

#include <QWidget>

class TLcdText : public QWidget {
    Q_OBJECT
public:
    explicit TLcdText(QWidget *parent = nullptr);
    void setText(const QString &text);
    QString text() const { return m_text; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_text;
};

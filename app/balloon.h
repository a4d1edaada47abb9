#pragma once
// The message balloon (caption "Pesan") that the photo editors stick to their photo controls.

#include <QFrame>

class QLabel;

class TOffice97Balloon : public QFrame {
    Q_OBJECT
public:
    explicit TOffice97Balloon(QWidget *parent = nullptr);
    ~TOffice97Balloon() override;

    QLabel *txtPesan;

    // Attaches the balloon to anchor (below its top-left corner) and shows text.
    void showAt(QWidget *anchor, const QString &text);
};

extern TOffice97Balloon *Office97Balloon;

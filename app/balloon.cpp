/*
 * Shows a message under a fixed title in a tooltip-type window placed over a given widget, the
 * first instance made being the global one until its destruction.
 */
#include "app/balloon.h"

#include <QLabel>
#include <QVBoxLayout>

TOffice97Balloon *Office97Balloon = nullptr;

TOffice97Balloon::TOffice97Balloon(QWidget *parent) : QFrame(parent, Qt::ToolTip)
{
    setObjectName(QStringLiteral("Office97Balloon"));
    setWindowTitle(QStringLiteral("Pesan"));
    setStyleSheet(QStringLiteral("#Office97Balloon { background: rgb(255, 255, 225); border: 1px solid black; }"));
    auto *layout = new QVBoxLayout(this);
    auto *title = new QLabel(QStringLiteral("<b>Pesan</b>"), this);
    txtPesan = new QLabel(this);
    txtPesan->setObjectName(QStringLiteral("txtPesan"));
    txtPesan->setWordWrap(true);
    layout->addWidget(title);
    layout->addWidget(txtPesan);
    if (!Office97Balloon)
        Office97Balloon = this;
}

TOffice97Balloon::~TOffice97Balloon()
{
    if (Office97Balloon == this)
        Office97Balloon = nullptr;
}

void TOffice97Balloon::showAt(QWidget *anchor, const QString &text)
{
    txtPesan->setText(text);
    // Must follow setText, as the size depends on the wrapped message.
    adjustSize();
    // Screen coordinates: over a 100 by 80 anchor, the balloon's top-left corner lands 50 right
    // and 40 down.
    if (anchor)
        move(anchor->mapToGlobal(QPoint(anchor->width() / 2, anchor->height() / 2)));
    show();
}

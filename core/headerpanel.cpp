#include "core/headerpanel.h"

#include "core/shell.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

QFrame *MakeHeaderPanel(QWidget *form, QLabel *&image, QHBoxLayout *&row)
{
    auto *panel = new QFrame(form);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setFixedHeight(86);
    auto *stack = new QGridLayout(panel);
    stack->setContentsMargins(0, 0, 0, 0);
    image = new QLabel(panel);
    image->setObjectName(QStringLiteral("Image1"));
    image->setScaledContents(true);
    image->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    image->setPixmap(Shell().headerPicture());
    stack->addWidget(image, 0, 0);
    auto *front = new QWidget(panel);
    stack->addWidget(front, 0, 0);
    auto *frontLayout = new QVBoxLayout(front);
    frontLayout->setContentsMargins(8, 4, 8, 6);
    frontLayout->addStretch(1);
    row = new QHBoxLayout;
    frontLayout->addLayout(row);
    return panel;
}

QLabel *MakePanelLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, Qt::white);
    label->setPalette(pal);
    return label;
}

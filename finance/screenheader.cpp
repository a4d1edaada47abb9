/*
 * Inserts a header panel as item 0 of a form's layout; the list must already be in that layout to
 * receive the stretch.
 */
#include "finance/screenheader.h"

#include "core/headerpanel.h"

#include <QBoxLayout>
#include <QFrame>
#include <QLabel>

QLabel *AddScreenHeader(QWidget *form, QBoxLayout *layout, QWidget *list)
{
    QLabel *image = nullptr;
    QHBoxLayout *row = nullptr;
    QFrame *panel = MakeHeaderPanel(form, image, row);
    row->addStretch(1);
    layout->insertWidget(0, panel);
    layout->setStretchFactor(list, 1);
    return image;
}

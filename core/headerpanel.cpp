/*
 * Builds the top of a list screen: a banner picture over a coloured row for controls.
 * MakeHeaderPanel hands back the picture label and the empty row; the small makers create white
 * captions and named controls, which the caller adds to that row. StackPanelOverList then puts the
 * panel above the list. The widgets belong to their Qt parents, so nothing is deleted by hand.
 */
#include "core/headerpanel.h"

#include "core/shell.h"
#include "platform/columncombo.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr int kBannerHeight = 64;
// The dark end of the header picture, behind the controls row.
const QColor kBand(31, 58, 95);
} // namespace

QFrame *MakeHeaderPanel(QWidget *form, QLabel *&image, QHBoxLayout *&row)
{
    auto *panel = new QFrame(form);
    panel->setObjectName(QStringLiteral("Panel1"));
    // Maximum keeps the panel from growing past its size hint, so spare height goes to the list.
    panel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    QPalette pal = panel->palette();
    pal.setColor(QPalette::Window, kBand);
    // Focus frames are drawn in the highlight colour, which the band's blue swallows.
    pal.setColor(QPalette::Highlight, QColor(255, 196, 0));
    pal.setColor(QPalette::HighlightedText, Qt::black);
    panel->setPalette(pal);
    // Without this a child widget does not paint its own Window colour and the band would not
    // show.
    panel->setAutoFillBackground(true);
    auto *stack = new QVBoxLayout(panel);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(0);
    image = new QLabel(panel);
    image->setObjectName(QStringLiteral("Image1"));
    image->setScaledContents(true);
    // Ignored lets the picture's width neither widen the window nor stop it from shrinking; the
    // pixmap is stretched to whatever width there is.
    image->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    image->setFixedHeight(kBannerHeight);
    image->setPixmap(Shell().headerPicture());
    stack->addWidget(image);
    row = new QHBoxLayout;
    row->setContentsMargins(8, 5, 8, 5);
    stack->addLayout(row);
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

QLabel *MakePanelHint(const QString &text, QWidget *parent)
{
    QLabel *hint = MakePanelLabel(text, parent);
    hint->setObjectName(QStringLiteral("lblKeterangan"));
    hint->setWordWrap(true);
    hint->setMinimumWidth(160);
    return hint;
}

QPushButton *MakePanelButton(const QString &name, const QString &caption, QWidget *parent)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(name);
    return button;
}

QComboBox *MakePanelList(const QString &name, QWidget *parent)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(name);
    return box;
}

plat::ColumnComboBox *MakePanelColumnList(const QString &name, int minimumWidth, QWidget *parent)
{
    auto *box = new plat::ColumnComboBox(parent);
    box->setObjectName(name);
    box->setMinimumWidth(minimumWidth);
    return box;
}

void StackPanelOverList(QWidget *form, QWidget *panel, QWidget *list)
{
    // The form must not have a layout yet, since Qt refuses to install a second one.
    auto *layout = new QVBoxLayout(form);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(panel);
    layout->addWidget(list, 1);
}

QCheckBox *MakePanelCheckBox(const QString &name, const QString &text, QWidget *parent)
{
    auto *box = new QCheckBox(text, parent);
    box->setObjectName(name);
    QPalette pal = box->palette();
    pal.setColor(QPalette::WindowText, Qt::white);
    box->setPalette(pal);
    return box;
}

// The banner is found by the object name set in MakeHeaderPanel, so the two must match. Its
// position is right only once the layout has run; without a banner the result is an empty
// rectangle.
QRect HeaderBannerRect(const QWidget *panel)
{
    const auto *image = panel->findChild<QLabel *>(QStringLiteral("Image1"));
    return image ? image->geometry() : QRect();
}

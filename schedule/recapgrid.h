#pragma once
// The list windows of the attendance and teaching recaps: a header panel with the window's
// choices, "&Browse" and "&Keluar" (and the hint), over a grid whose data cells are light grey
// and white in turn, running numbers in column 0 kept after a header sort, and hidden key
// columns.

#include "core/forminstance.h"
#include "core/periodchoices.h"

#include <QList>
#include <QWidget>

class QHBoxLayout;
class QLabel;
class QPushButton;
class QToolButton;
namespace plat {
class StringGrid;
}

class TRecapGridWindow : public QWidget {
    Q_OBJECT
public:
    ~TRecapGridWindow() override;

    QLabel *Image1;
    QPushButton *btnBrowse;
    QPushButton *btnKeluar;
    plat::StringGrid *Grid;

    virtual void FormCreate();
    void btnKeluarClick() { close(); }
    void GridClickSort() { NumberRows(); }

protected:
    TRecapGridWindow(const QString &hint, QWidget *parent);
    // A choice in the header band before the buttons: its caption (none when empty) and control.
    void AddChoice(const QString &caption, QWidget *control);
    // A button of the header band before "&Browse".
    QPushButton *AddButton(const QString &name, const QString &caption);
    // The grid's find button ("SpeedButton1"), before "&Browse".
    QToolButton *AddFindButton(const QString &hint);
    void AddPeriodChoices(SchedulePeriodChoices &period, bool withJurusan, const QString &jurusanCaption);
    // The choices added so far on a row of their own above the hint and the buttons (the later
    // ones go beside the buttons), for a window with more choices than one row holds.
    void ChoicesOnTheirOwnRow();
    virtual void FillChoices() {}

    // Titles, one empty data row of height 0, `fixedCols` fixed columns, `hidden` hidden.
    void ResetGrid(const QStringList &titles, int fixedCols, const QList<int> &hidden);
    // After loading: columns to content + colPad, data rows + rowPad, hidden columns, numbers.
    void FinishGrid(int colPad, int rowPad, const QList<int> &hidden);
    void NumberRows();

private:
    QHBoxLayout *m_row;
    QHBoxLayout *m_choices;
};

#pragma once
#include "core/forminstance.h"
#include "ui_unitCetakKTM1.h"

#include <QDialog>
#include <QPointF>

namespace plat {
class Report;
}

// One student's identity card, found by NIM: the card's texts can be nudged as a block to fit
// pre-printed card stock, and the card is printed from its preview. Only an active student's
// card can be printed.
class TfrmCetakKTM1 : public QDialog, public Ui::TfrmCetakKTM1 {
    Q_OBJECT
public:
    explicit TfrmCetakKTM1(QWidget *parent = nullptr);
    ~TfrmCetakKTM1() override;

    plat::Report *ReportKTM;  // the card layout

    void FormCreate();
    void FormClose();
    void edtNPMChange();
    void btnOkClick() { LoadStudent(); }
    void edtTglChange();
    void SpeedButton1Click() { Nudge(0, -1); }  // up
    void SpeedButton2Click() { Nudge(0, 1); }   // down
    void SpeedButton3Click() { Nudge(1, 0); }   // right
    void SpeedButton4Click() { Nudge(-1, 0); }  // left
    void btnPrintClick();

    void ClearCard();
    void LoadStudent();

    // A card text by its label name ("QNIM").
    QString CardText(const QString &label) const;
    QPointF CardOffset() const { return m_offset; }

private:
    void SetCardText(const QString &label, const QString &text);
    void Nudge(int dx, int dy);
    void ShowCard();

    QPointF m_offset;  // mm; lives only while the form is open
    FormInstance<TfrmCetakKTM1> m_instance;
};

extern TfrmCetakKTM1 *frmCetakKTM1;

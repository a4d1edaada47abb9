#pragma once
// One meeting of the schedule chosen in TfrmAbsenDosen: its date, times and lecturer saved,
// or the meeting deleted with the lecturer's and the students' attendance of it.

#include "ui_unitAbsenDosen1.h"

#include <QDialog>

class TfrmAbsenDosen1 : public QDialog, public Ui::TfrmAbsenDosen1 {
    Q_OBJECT
public:
    explicit TfrmAbsenDosen1(QWidget *parent = nullptr);

    // Reads the schedule, the programme and the meeting number from the open TfrmAbsenDosen.
    void FormCreate();
    void LMDSpeedButton1Click();
    void btnSimpanClick();
    void btnKeluarClick() { reject(); }
    void BitBtn1Click();

    int Meeting() const { return m_n; }

private:
    QString m_jadwalId;
    int m_n = 0;
};

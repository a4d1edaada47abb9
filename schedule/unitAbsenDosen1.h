#pragma once
// One meeting of the schedule chosen in TfrmAbsenDosen: its date, times and lecturer saved,
// or the meeting deleted with the lecturer's and the students' attendance of it.

#include "core/editoropening.h"
#include "ui_unitAbsenDosen1.h"

#include <QDialog>

class TfrmAbsenDosen1 : public QDialog, public Ui::TfrmAbsenDosen1 {
    Q_OBJECT
public:
    // opening: the schedule (its key) and the list's reload after a save; meeting: the list's
    // current row; cleared: the list shows the meeting's row again after a deletion.
    TfrmAbsenDosen1(EditorOpening opening, int meeting, std::function<void(int meeting)> cleared,
                    QWidget *parent = nullptr);

    void FormCreate();
    void LMDSpeedButton1Click();
    void btnSimpanClick();
    void btnKeluarClick() { reject(); }
    void BitBtn1Click();

    int Meeting() const { return m_n; }

private:
    EditorOpening m_opening;
    std::function<void(int)> m_cleared;
    QString m_jadwalId;
    int m_meeting;
    int m_n = 0;
};

#pragma once
#include "ui_unitCetakHSK2.h"

#include <QDialog>

class TfrmTranskrip;

// "Verifikasi Kurikulum Ganda": the curricula in which the editor's student has transcript
// rows, ticked where they apply to him; saving records each tick and reloads the editor.
class TfrmCetakHSK2 : public QDialog, public Ui::TfrmCetakHSK2 {
    Q_OBJECT
public:
    explicit TfrmCetakHSK2(TfrmTranskrip *editor);
    ~TfrmCetakHSK2() override;

    void FormCreate();
    void btnSimpanClick();
    void btnKeluarClick() { reject(); }
    void GridMouseMove();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void done(int result) override;

private:
    TfrmTranskrip *m_editor;
};

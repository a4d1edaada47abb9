#pragma once
#include "core/editoropening.h"
#include "ui_unitCetakHSK2.h"

#include <QDialog>

// "Verifikasi Kurikulum Ganda": the curricula in which the editor's student (the opening's key)
// has transcript rows, ticked where they apply to him; saving records each tick, then the
// opening's saved() runs (the editor reloads).
class TfrmCetakHSK2 : public QDialog, public Ui::TfrmCetakHSK2 {
    Q_OBJECT
public:
    TfrmCetakHSK2(EditorOpening opening, QWidget *parent);
    ~TfrmCetakHSK2() override;

    void FormCreate();
    void btnSimpanClick();
    void btnKeluarClick() { reject(); }
    void GridMouseMove();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void done(int result) override;

private:
    EditorOpening m_opening;
};

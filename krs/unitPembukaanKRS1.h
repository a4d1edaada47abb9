#pragma once
#include "core/refform.h"
#include "ui_unitPembukaanKRS1.h"

#include <QDialog>

class TfrmPembukaanKRS;

// The opening window of the cohort of the list's current row, under the list's choices.
class TfrmPembukaanKRS1 : public QDialog, public Ui::TfrmPembukaanKRS1 {
    Q_OBJECT
public:
    explicit TfrmPembukaanKRS1(TfrmPembukaanKRS *list);

    void FormCreate();
    void btnApplyClick();

private:
    TfrmPembukaanKRS *m_list;
    FormInstance<TfrmPembukaanKRS1> m_instance;
};

extern TfrmPembukaanKRS1 *frmPembukaanKRS1;

#pragma once
#include "core/refform.h"
#include "krs/openingwindow.h"
#include "ui_unitPembukaanKRS1.h"

#include <QDialog>

#include <functional>

// The choices of the list a window is opened from, and the cohort of its current row.
struct OpeningWindowScope {
    QString progdi, jenis, cohort, daftarKelas;
};

// The opening window of one cohort under the list's choices; apply stores the window typed
// and refreshes the list.
class TfrmPembukaanKRS1 : public QDialog, public Ui::TfrmPembukaanKRS1 {
    Q_OBJECT
public:
    using Apply = std::function<void(const QString &cohort, const PembukaanKRS &window)>;

    TfrmPembukaanKRS1(OpeningWindowScope scope, Apply apply, QWidget *parent);

    void FormCreate();
    void btnApplyClick();

private:
    OpeningWindowScope m_scope;
    Apply m_apply;
    FormInstance<TfrmPembukaanKRS1> m_instance;
};

extern TfrmPembukaanKRS1 *frmPembukaanKRS1;

#pragma once
#include "core/refform.h"
#include "krs/openingwindow.h"
#include "ui_unitPembukaanKRS.h"

#include <QDate>
#include <QDialog>
#include <QTime>

// The KRS opening windows of the cohorts of one programme, semester system and class list,
// and default dates and hours applied to every listed cohort at once.
class TfrmPembukaanKRS : public QDialog, public Ui::TfrmPembukaanKRS {
    Q_OBJECT
public:
    explicit TfrmPembukaanKRS(QWidget *parent = nullptr);

    void FormCreate();
    void cmbJenisClick() { LoadCohorts(); }
    void btnApplyClick();
    void btnKeluarClick() { close(); }
    void GridKeyDown(int key);
    void GridDblClick(int col, int row);

    void InitGrid();
    void LoadCohorts();
    void LoadWindows();
    // The cohort of the grid's current row; empty on the empty list.
    QString CurrentCohort() const;
    // Stores one cohort's window through the server with the three choices of this form.
    void SaveWindow(const QString &cohort, const QDate &buka, const QDate &tutup, const QTime &jamBuka,
                    const QTime &jamTutup);

private:
    FormInstance<TfrmPembukaanKRS> m_instance;
};

extern TfrmPembukaanKRS *frmPembukaanKRS;

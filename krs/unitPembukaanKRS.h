#pragma once
#include "core/refform.h"
#include "ui_unitPembukaanKRS.h"

#include <QDate>
#include <QDialog>
#include <QTime>

// One cohort's stored opening window.
struct PembukaanKRS {
    QDate tglMulai, tglSelesai;
    QTime jamMulai, jamSelesai;
};
// Reads the stored window of a cohort under the three choices; false when it has none.
bool ReadOpeningWindow(const QString &progdi, const QString &jenis, const QString &cohort, const QString &daftarkelas,
                       PembukaanKRS &window);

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

// The warning for an opening window the forms refuse: the dates first (equal days pass), then
// the hours as times of day whatever the dates (equal hours pass); empty when both are right.
QString OpeningWindowWarning(const QDate &buka, const QDate &tutup, const QTime &jamBuka, const QTime &jamTutup);

extern TfrmPembukaanKRS *frmPembukaanKRS;

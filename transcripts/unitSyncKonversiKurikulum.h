#pragma once
#include "core/forminstance.h"
#include "platform/stringgrid.h"
#include "transcripts/conversionwindow.h"
#include "ui_unitSyncKonversiKurikulum.h"

#include <memory>
#include <vector>

class QMenu;

// The two windows that re-sync ticked students' old-curriculum grades into the programme's
// newest curriculum: the re-sync by class list and cohort, with the conversion sheet, and the
// recap of credits and GPA before and after. One layout; what differs is the setup below.
class TOldCurriculumSyncWindow : public TConversionWindow, public Ui::TfrmSyncKonversiKurikulum {
    Q_OBJECT
public:
    ~TOldCurriculumSyncWindow() override;

    QMenu *PopupMenu1 = nullptr;  // the re-sync window only

    void FormCreate();
    void btnBrowseClick();
    void cmbJurusanClick();
    void cmbThakadClick() { ResetGrid(); }
    void cmbKurikulumClick() { LoadSourceGrid(); }
    void GridDblClick() { LoadSourceGrid(); }
    void btnSyncClick();
    void btnCetakClick();
    void PreviewNilai1Click();
    void SpeedButton1Click();

    void LoadStudents();
    void ResetGrid();
    void LoadSourceGrid();

protected:
    // The differences between the two windows.
    struct Setup {
        QString objectName;
        QString caption;
        QString allCaption;                 // "Pilih Mahasiswa" / "Pilih Semua"
        bool byClassAndCohort = false;      // class list, cohort, preview, help, popup menu, sheet
        QString students;                   // the list's statement
        QStringList titles;
        std::vector<plat::GridField> fields;
        QList<int> leftCols;
        int kodeminatCol = -1;              // the student's code in the grid; -1: asked of the server
        QStringList help;
    };
    TOldCurriculumSyncWindow(Setup setup, QWidget *parent);

    SheetFigures SheetFiguresFor(int row) const override;

private:
    // Re-syncs one student: his rows of the target year from his older curricula.
    void resync(int row, const QString &target);

    Setup m_setup;
};

class TfrmSyncKonversiKurikulum : public TOldCurriculumSyncWindow {
    Q_OBJECT
public:
    explicit TfrmSyncKonversiKurikulum(QWidget *parent = nullptr);
    ~TfrmSyncKonversiKurikulum() override;
    enum Col : int { ColKurikulumBaru = 5, ColPeminatan, ColSksTempuh, ColKodePeminatan, ColKurikulumLama };

private:
    FormInstance<TfrmSyncKonversiKurikulum> m_instance;
};

class TfrmRekapKonversi : public TOldCurriculumSyncWindow {
    Q_OBJECT
public:
    explicit TfrmRekapKonversi(QWidget *parent = nullptr);
    ~TfrmRekapKonversi() override;
    enum Col : int { ColSksLama = 5, ColIpkLama, ColSksBaru, ColIpkBaru };

private:
    FormInstance<TfrmRekapKonversi> m_instance;
};

extern TfrmSyncKonversiKurikulum *frmSyncKonversiKurikulum;
extern TfrmRekapKonversi *frmRekapKonversi;

#pragma once
#include "core/refform.h"
#include "curriculum/curriculumheader.h"
#include "platform/stringgrid.h"

#include <QPushButton>
#include <QWidget>

#include <memory>

class QCheckBox;
class QFrame;
class QLabel;

// The courses of one programme and curriculum year with how often schedules, KRS rows and
// transcripts use them; the ticked ones are removed on Delete. A course in use stays, and
// the screen says why.
class TfrmMatakuliahHapus : public QWidget {
    Q_OBJECT
public:
    enum Column { ColNo, ColId, ColHapus, ColKode, ColNama, ColSemester, ColSks, ColJadwal, ColKrs, ColTranskrip };

    explicit TfrmMatakuliahHapus(QWidget *parent = nullptr);
    ~TfrmMatakuliahHapus() override;

    QFrame *Panel1;
    QLabel *Image1;
    QLabel *lblKeterangan;
    std::unique_ptr<TCurriculumHeader> header;
    plat::ColumnComboBox *cmbJurusan;
    QComboBox *cmbKurikulum;
    QPushButton *btnBrowse;
    QPushButton *btnKeluar;
    QCheckBox *cekAll;  // "Pilih Semua"
    plat::StringGrid *Grid;

    void FormCreate();
    void FormClose() { close(); }
    void cmbJurusanClick();
    void cmbKurikulumClick() { LoadCourseUsage(); }
    void btnBrowseClick();
    void btnKeluarClick() { close(); }
    void cekAllClick();
    void GridKeyDown(int key);
    void GridClickSort() { Grid->numberRows(); }

    void InitGrid();
    void LoadCourseUsage();

private:
    FormInstance<TfrmMatakuliahHapus> m_instance;
};

extern TfrmMatakuliahHapus *frmMatakuliahHapus;

/*
 * Declares the window that lists courses in Grid for the programme and curriculum year picked in
 * its two combo boxes. Picking a curriculum goes straight to LoadGrid, and the sort handler
 * numbers the rows again so that the first column follows the new order. The Column enum is the
 * shared key to the grid's cells.
 */
#pragma once
#include "core/refform.h"
#include "curriculum/curriculumheader.h"
#include "platform/stringgrid.h"

#include <QPushButton>
#include <QWidget>

#include <memory>

class QFrame;
class QLabel;

// The learning methods of every course of a programme's curriculum year, one tick per method;
// Enter or a double-click opens the course's assessment methods.
class TfrmMatakuliahKBK : public QWidget {
    Q_OBJECT
public:
    // The named columns take 0 to 3, so the twelve methods occupy 4 to 15 and ColCount is 16. A
    // column added before ColFirstMethod moves all twelve.
    enum Column { ColNo, ColId, ColKode, ColNama, ColFirstMethod, ColCount = ColFirstMethod + 12 };

    explicit TfrmMatakuliahKBK(QWidget *parent = nullptr);
    ~TfrmMatakuliahKBK() override;

    QFrame *Panel1;
    QLabel *Image1;
    QLabel *lblKeterangan;
    std::unique_ptr<TCurriculumHeader> header;
    plat::ColumnComboBox *cmbJurusan;
    QComboBox *cmbKurikulum;
    QPushButton *btnBrowse;
    QPushButton *btnSimpan;
    QPushButton *btnKeluar;
    plat::StringGrid *Grid;

    void FormCreate();
    void FormClose() { close(); }
    void cmbJurusanClick();
    void cmbKurikulumClick() { LoadGrid(); }
    void btnBrowseClick();
    void btnSimpanClick();
    void btnKeluarClick() { close(); }
    void GridKeyDown(int key);
    void GridDblClick(int col, int row);
    void GridClickSort() { Grid->numberRows(); }

    void InitGrid();
    void LoadGrid();
    QString CurrentKey() const;

private:
    FormInstance<TfrmMatakuliahKBK> m_instance;
};

extern TfrmMatakuliahKBK *frmMatakuliahKBK;

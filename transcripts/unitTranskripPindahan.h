#pragma once
#include "core/forminstance.h"
#include "platform/stringgrid.h"
#include "ui_unitTranskripPindahan.h"

#include <QWidget>

namespace plat {
class ClientDataset;
class Report;
}

// Equivalent grades of a transfer student ("Input / Edit Penyetaraan Nilai Mahasiswa
// Pindahan"): every course of his programme and curriculum with the letter recognised from his
// previous university, each change saved at once; the recognised credits; the printed list of
// recognised courses.
class TfrmTranskripPindahan : public QWidget, public Ui::TfrmTranskripPindahan {
    Q_OBJECT
public:
    explicit TfrmTranskripPindahan(QWidget *parent = nullptr);
    ~TfrmTranskripPindahan() override;

    enum Col : int { ColNo, ColId, ColKodeMk, ColNamaMk, ColSemester, ColSks, ColNilai, ColFlag };

    void FormCreate();
    void FormActivate() { edtNIM->setFocus(); }
    void edtNIMKeyPress(int key);
    void edtNIMChange();
    void btnBrowseClick() { LoadStudent(); }
    void btnCetakClick();
    void btnKeluarClick() { close(); }
    bool GridCanEditCell(int col, int row) const;
    // Saves the row's changed grade; false (the cell shows the stored letter again) when the
    // server refuses it.
    bool GridCellValidate(int col, int row, QString &value);

    void LoadStudent();
    void LoadEquivalences();
    void ShowTransferCredits();
    void ResetGrid();
    void SaveSnapshot();

    // The loaded student's id (the hint of the name); empty while none is loaded.
    QString StudentId() const;

    plat::ClientDataset *cdsParent;
    plat::Report *frReport1;

protected:
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    void openCourseList(bool gradedOnly);
    FormInstance<TfrmTranskripPindahan> m_instance;
};

extern TfrmTranskripPindahan *frmTranskripPindahan;

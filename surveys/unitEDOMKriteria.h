#pragma once
#include "core/editoropening.h"
#include "core/forminstance.h"
#include "platform/dataset.h"
#include "platform/stringgrid.h"
#include "ui_unitEDOMKriteria.h"

#include <QWidget>

class QMenu;
namespace plat {
class Report;
}

// Each programme's lecturer-evaluation questionnaire by criteria group: add or edit one
// criterion, delete it, copy a whole questionnaire from another programme, print it.
class TfrmEDOMKriteria : public QWidget, public Ui::TfrmEDOMKriteria {
    Q_OBJECT
public:
    enum Col { ColNo = 0, ColId = 1, ColKriteria = 2, ColStatus = 3 };

    explicit TfrmEDOMKriteria(QWidget *parent = nullptr);
    ~TfrmEDOMKriteria() override;

    QMenu *PopupMenu1;
    QAction *Manual1;
    QAction *SalindariProgramStudiLain1;
    plat::Report *frReport1;
    plat::ClientDataset *cdsClient;

    void FormCreate();
    void ResetGrid();
    void LoadCriteria();
    void btnBrowseClick() { LoadCriteria(); }
    void btnTambahClick();
    void Manual1Click();
    void SalindariProgramStudiLain1Click();
    void GridDblClick();
    void GridKeyDown(int key);
    void btnCetakClick();
    void btnKeluarClick() { close(); }

    // The criteria listed now (the empty list: none).
    int CriteriaCount() const;

private:
    // The criterion dialog: a new one or the current row's.
    void OpenCriterion(FormMode mode);
    FormInstance<TfrmEDOMKriteria> m_instance;
};

extern TfrmEDOMKriteria *frmEDOMKriteria;

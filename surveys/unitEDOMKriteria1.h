#pragma once
#include "core/editoropening.h"
#include "core/forminstance.h"
#include "ui_unitEDOMKriteria1.h"

#include <QDialog>

// Adds a criterion to the browse's programme and group or edits the browse's current one (as
// the opening's mode says): number, text and status; programme and group stay. The browse hands over
// its current criterion (the opening's key), its programme and group, and the number a new
// criterion proposes.
class TfrmEDOMKriteria1 : public QDialog, public Ui::TfrmEDOMKriteria1 {
    Q_OBJECT
public:
    TfrmEDOMKriteria1(EditorOpening opening, const QString &programmeKey, const QString &groupKey, int nextNumber,
                      QWidget *parent = nullptr);

    void FormCreate();
    void LoadCriterion();
    void SaveCriterion();
    void btnSimpanClick() { SaveCriterion(); }
    void btnTutupClick() { reject(); }

private:
    EditorOpening m_opening;
    QString m_programmeKey;
    QString m_groupKey;
    int m_nextNumber;
    FormInstance<TfrmEDOMKriteria1> m_instance;
};

extern TfrmEDOMKriteria1 *frmEDOMKriteria1;

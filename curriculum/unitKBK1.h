#pragma once
#include "core/editoropening.h"
#include "core/refform.h"
#include "ui_unitKBK1.h"

#include <QDialog>

// Adds a competence or study material to the programme chosen in the competence screen, or
// changes the description of its current row (as the opening's mode says). The number
// is the server's proposal for the kind; kind and number never change once stored.
class TfrmKBK1 : public QDialog, public Ui::TfrmKBK1 {
    Q_OBJECT
public:
    // opening: the screen's current row (key), its programme (filter key), its reload and the mode.
    explicit TfrmKBK1(EditorOpening opening);
    const EditorOpening &Opening() const { return m_opening; }

    void FormCreate();
    void cmbKelompokClick();
    void btnSimpanClick();
    void btnBatalClick() { reject(); }
    void ProposeNumber();

private:
    bool isInsert() const;
    EditorOpening m_opening;
    QString m_id;  // edit mode: the browse row's id
    FormInstance<TfrmKBK1> m_instance;
};

extern TfrmKBK1 *frmKBK1;

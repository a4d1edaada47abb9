#pragma once
#include "core/refedit.h"
#include "refdata/unitFakultas1.h"
#include "ui_unitProgdi1.h"

// A study programme: its level, faculty, accreditation and national code are chosen from
// lists, its head and secretary with the staff lookup; the numbers go as typed.
class TfrmProgdi1 : public TOfficialsEdit, public Ui::TfrmProgdi1 {
    Q_OBJECT
public:
    explicit TfrmProgdi1(EditorOpening opening);

    void FormCreate() override;
    void edtSekjurDblClick();
    void edtKajurDblClick();
    void edtKodeKopertisDblClick();
    void cmbKodeKopertisClick();

private:
    FormInstance<TfrmProgdi1> m_instance;
};

extern TfrmProgdi1 *frmProgdi1;

#pragma once
#include "curriculum/kbkscreen.h"

class QGroupBox;

// Which of the five competence elements A to E each competence of a programme serves, one
// tick per element, written for every row by "&Simpan".
class TfrmKBKMatriks : public TKbkScreen {
    Q_OBJECT
public:
    enum { ColElementA = ColExtra };

    explicit TfrmKBKMatriks(QWidget *parent = nullptr);

    QPushButton *btnSimpan;
    QGroupBox *LMDGroupBox1;  // the legend "Elemen Kompetensi"
    QLabel *LMDLabel1;

    void btnSimpanClick();

private:
    FormInstance<TfrmKBKMatriks> m_instance;
};

extern TfrmKBKMatriks *frmKBKMatriks;

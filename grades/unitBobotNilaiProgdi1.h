#pragma once
#include "ui_unitBobotNilaiProgdi1.h"

#include <QDialog>

// One letter of a programme's scale, added (gFormMode 0) or edited (1). The letter must be one
// of the nine the grade model knows.
class TfrmBobotNilaiProgdi1 : public QDialog, public Ui::TfrmBobotNilaiProgdi1 {
    Q_OBJECT
public:
    static const QString kUnknownLetter;

    explicit TfrmBobotNilaiProgdi1(QWidget *parent = nullptr);

    void FormCreate();
    void btnSimpanClick();
    void btnKeluarClick() { reject(); }
    void SaveRow();

private:
    QString m_id;
    QString m_progdi;
};

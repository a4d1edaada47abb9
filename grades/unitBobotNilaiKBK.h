#pragma once
#include "core/editoropening.h"
#include "ui_unitBobotNilaiKBK.h"

#include <QDialog>

// The six KBK weights of a class (the opening's key: the schedule); saved only when they total
// exactly 100, then the opening's saved() runs (the opener shows the new weights).
class TfrmBobotNilaiKBK : public QDialog, public Ui::TfrmBobotNilaiKBK {
    Q_OBJECT
public:
    static const QString kTotalMustBeHundred;

    explicit TfrmBobotNilaiKBK(EditorOpening opening, QWidget *parent = nullptr);

    void FormCreate();
    void btnSimpanClick();
    void btnBatalClick() { reject(); }

private:
    EditorOpening m_opening;
    QString m_jadwalId;
};

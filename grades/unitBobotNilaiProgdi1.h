#pragma once
#include "core/editoropening.h"
#include "ui_unitBobotNilaiProgdi1.h"

#include <QDialog>

// One letter of a programme's scale, added or edited (the opening's mode). The letter must be one
// of the nine the grade model knows. The opening's key is the scale row, its filter key the
// programme.
class TfrmBobotNilaiProgdi1 : public QDialog, public Ui::TfrmBobotNilaiProgdi1 {
    Q_OBJECT
public:
    static const QString kUnknownLetter;

    explicit TfrmBobotNilaiProgdi1(EditorOpening opening, QWidget *parent = nullptr);

    void FormCreate();
    void btnSimpanClick();
    void btnKeluarClick() { reject(); }
    void SaveRow();

private:
    EditorOpening m_opening;
    QString m_id;
    QString m_progdi;
};

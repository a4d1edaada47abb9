#pragma once
#include "ui_unitBobotNilai.h"

#include <QDialog>

// The old-scheme meetings and weights of one class schedule (its opener's selected schedule);
// stored through the server, and when they were changed the class's final marks recomputed.
class TfrmBobotNilai : public QDialog, public Ui::TfrmBobotNilai {
    Q_OBJECT
public:
    static const QString kAboveHundred;
    static const QString kMustBeHundred;
    static const QString kHint;

    explicit TfrmBobotNilai(const QString &jadwalId, QWidget *parent = nullptr);

    void FormCreate();
    void edtAbsenChange();  // attendance, assignment and UTS alike
    void btnSimpanClick();
    void btnKeluarClick() { reject(); }

    QString ScheduleId() const { return m_jadwalId; }
    bool WeightsChanged() const { return m_weightsChanged; }

protected:
    void mouseMoveEvent(QMouseEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void done(int result) override;

private:
    int sum() const;
    QString m_jadwalId;
    bool m_weightsChanged = false;
};

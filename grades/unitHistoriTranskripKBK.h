#pragma once
#include "ui_unitHistoriTranskripKBK.h"

#include <QDialog>

// The transcript entry a student already has for a course, seen from a lecturer's score window;
// it may be removed only while that window may edit.
class TfrmHistoriTranskripKBK : public QDialog, public Ui::TfrmHistoriTranskripKBK {
    Q_OBJECT
public:
    static const QString kAskDelete;

    TfrmHistoriTranskripKBK(const QString &mahasiswaId, const QString &matakuliahId, bool mayDelete,
                            QWidget *parent = nullptr);

    void FormCreate();
    void btnHapusClick();
    void btnTutupClick() { reject(); }

private:
    QString m_mahasiswaId;
    QString m_matakuliahId;
    bool m_mayDelete;
};

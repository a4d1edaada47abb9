#pragma once
#include "core/refform.h"
#include "ui_unitMatakuliahKBK1.h"

#include <QDialog>

// How often each of six assessment methods is used in a course and the weight in percent each
// carries. A set is stored only when some method is used, the weights total exactly 100 and
// every used method has a weight. Values have one decimal and are summed in whole tenths, so
// 33.3 + 33.3 + 33.4 is exactly 100.
class TfrmMatakuliahKBK1 : public QDialog, public Ui::TfrmMatakuliahKBK1 {
    Q_OBJECT
public:
    // courseId: the list's current row.
    explicit TfrmMatakuliahKBK1(const QString &courseId);

    void FormCreate();
    void btnSimpanClick();
    void btnBatalClick() { reject(); }
    void edtUjiTulisBobotExit() { clearUnusedWeight(0); }
    void edtMakalahBobotExit() { clearUnusedWeight(1); }
    void edtModelBobotExit() { clearUnusedWeight(2); }
    void edtPresentasiBobotExit() { clearUnusedWeight(3); }
    void edtSimulasiBobotExit() { clearUnusedWeight(4); }
    void edtLainnyaBobotExit() { clearUnusedWeight(5); }

private:
    struct Method {
        QDoubleSpinBox *frequency;
        QDoubleSpinBox *weight;
        QString name;  // "ujitulis": columns f_kbk_<name>_value and f_kbk_<name>_bobot
    };
    void clearUnusedWeight(int method);

    QString m_courseId;
    QString m_id;
    QList<Method> m_methods;
    FormInstance<TfrmMatakuliahKBK1> m_instance;
};

extern TfrmMatakuliahKBK1 *frmMatakuliahKBK1;

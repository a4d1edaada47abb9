#pragma once
// The KRS bills of one programme, period and (optionally) cohort: the students with KRS in the
// period with their credits and the period's bill, payment and balance; the recomputation of
// their credit-based bills, one server call per student; and the export of the period's KRS
// bill lines as the billing file in the export folder.

#include "core/forminstance.h"
#include "ui_unitKRSUpdateKeuangan.h"

#include <QDateTime>
#include <QWidget>

#include <functional>

namespace krs_update {
// The window's list (:progdi_id, the period; :angkatan when byCohort).
QString listSql(bool byCohort);
} // namespace krs_update

class TfrmKRSUpdateKeuangan : public QWidget, public Ui::TfrmKRSUpdateKeuangan {
    Q_OBJECT
public:
    enum Column { ColNo, ColId, ColNim, ColNama, ColStatus, ColSks, ColBatas, ColTagihan, ColBayar, ColSaldo, ColUkv };

    explicit TfrmKRSUpdateKeuangan(QWidget *parent = nullptr);
    ~TfrmKRSUpdateKeuangan() override;

    QLabel *Image1 = nullptr;

    void FormCreate();
    void btnBrowseClick();
    void BitBtn1Click();  // recompute the listed students' credit-based bills
    void BitBtn2Click();  // the billing file
    void BitBtn3Click();  // the list as a workbook, opened on the desktop
    QString LastWorkbook() const { return m_lastWorkbook; }
    // The workstation's clock that names the billing file (tests set their own).
    void SetClock(std::function<QDateTime()> clock) { m_clock = std::move(clock); }
    void cmbJurusanClick() { ResetGrid(); }
    void btnKeluarClick() { close(); }

    void ResetGrid();
    void LoadStudents();
    // The listed students' ids, in list order.
    QStringList ListedStudents() const;
    // The path of the last billing file written.
    QString LastFile() const { return m_lastFile; }

private:
    // Runs `call` once per listed student with the selection locked meanwhile.
    void forEachStudent(const QString &call);
    void setRunning(bool on);
    QString m_lastFile;
    QString m_lastWorkbook;
    std::function<QDateTime()> m_clock = [] { return QDateTime::currentDateTime(); };
    FormInstance<TfrmKRSUpdateKeuangan> m_instance;
};

extern TfrmKRSUpdateKeuangan *frmKRSUpdateKeuangan;

#pragma once
// One student's full ledger and payment group, opened from a list screen with the student's id;
// the payment group can be changed there (read-only when the semester report opens it).

#include "core/forminstance.h"
#include "ui_unitDetilKeuanganMhs.h"

#include <QDialog>

class TfrmDetilKeuanganMhs : public QDialog, public Ui::TfrmDetilKeuanganMhs {
    Q_OBJECT
public:
    // The openers' codes: default UKT and non-UKT bills (1, 2) and the semester report (3).
    explicit TfrmDetilKeuanganMhs(QWidget *parent = nullptr);
    ~TfrmDetilKeuanganMhs() override;

    // The opener hands over its grid row's student id before FormCreate; "0" = none.
    void SetStudentId(const QString &id) { m_studentId = id.trimmed().isEmpty() ? QStringLiteral("0") : id.trimmed(); }
    QString StudentId() const { return m_studentId; }

    void FormCreate();
    void btnUpdateClick();
    void SetupGrid();
    void LoadLedger();
    void LoadStudent();

private:
    QString m_studentId = QStringLiteral("0");
    FormInstance<TfrmDetilKeuanganMhs> m_instance;
};

extern TfrmDetilKeuanganMhs *frmDetilKeuanganMhs;

// What the list screens call on Enter on a row: the detail ledger of that student, modal,
// centred on the main form; the semester report (code 3) shows the payment group read-only.
void ShowDetailLedger(quint8 callerCode, const QString &studentId);

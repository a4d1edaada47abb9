#pragma once
#include "ui_unitCetakHSK1.h"

#include <QDialog>

// "Histori Nilai": every KRS row the student had for one course with its letter, newest
// period first. The cumulative result sheet and the provisional transcript open it from their
// lists.
class TfrmCetakHSK1 : public QDialog, public Ui::TfrmCetakHSK1 {
    Q_OBJECT
public:
    TfrmCetakHSK1(const QString &studentId, const QString &courseId, QWidget *parent = nullptr);
    ~TfrmCetakHSK1() override;

    void FormCreate();
    void btnKeluarClick() { reject(); }

    // Opens the dialog for a list row of a print window: only below the title row, on a row
    // with a transcript id, with a student loaded. Answers whether it opened.
    static bool ShowForRow(QWidget *parent, const QString &studentId, const QString &transcriptId,
                           const QString &courseId, int row);

private:
    QString m_studentId;
    QString m_courseId;
};

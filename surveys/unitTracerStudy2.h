#pragma once
#include "core/forminstance.h"
#include "ui_unitTracerStudy2.h"

#include <QDialog>

// The answer choices of the questionnaire's current question: added, edited and removed
// through small input boxes. Closing refreshes the questionnaire's list of choices.
class TfrmTracertStudiJawaban : public QDialog, public Ui::TfrmTracertStudiJawaban {
    Q_OBJECT
public:
    explicit TfrmTracertStudiJawaban(QWidget *parent = nullptr);

    enum { ColNo, ColId, ColJawaban, ColCount };

    void FormCreate();
    void ResetGrid();
    void LoadAnswers();
    void Button1Click();
    void GridKeyDown(int key);
    void GridDblClick();
    void Button3Click();

    QString QuestionId() const { return m_questionId; }

protected:
    void reject() override;

private:
    void editAnswer();
    void deleteAnswer();
    QString selectedId() const;

    QString m_questionId;
    FormInstance<TfrmTracertStudiJawaban> m_instance;
};

extern TfrmTracertStudiJawaban *frmTracertStudiJawaban;

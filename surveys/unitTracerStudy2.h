#pragma once
#include "core/editoropening.h"
#include "core/forminstance.h"
#include "ui_unitTracerStudy2.h"

#include <QDialog>

// The answer choices of the questionnaire's current question (the opening's key, and its text):
// added, edited and removed through small input boxes. Closing refreshes the questionnaire's
// list of choices (the opening's saved).
class TfrmTracertStudiJawaban : public QDialog, public Ui::TfrmTracertStudiJawaban {
    Q_OBJECT
public:
    TfrmTracertStudiJawaban(EditorOpening opening, const QString &question, QWidget *parent = nullptr);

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
    EditorOpening m_opening;
    QString m_question;
    FormInstance<TfrmTracertStudiJawaban> m_instance;
};

extern TfrmTracertStudiJawaban *frmTracertStudiJawaban;

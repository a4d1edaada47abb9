#pragma once
#include "core/editoropening.h"
#include "core/forminstance.h"
#include "ui_unitTracerProfile.h"

#include <QDialog>

// One participant's account, the participant list's current row (the opening's key): a new
// password or e-mail, and the wiping of a filled-in questionnaire.
class TfrmTracerProfile : public QDialog, public Ui::TfrmTracerProfile {
    Q_OBJECT
public:
    explicit TfrmTracerProfile(EditorOpening opening, QWidget *parent = nullptr);

    void FormCreate();
    void BitBtn1Click();
    void btnResetClick();
    void BitBtn2Click() { reject(); }

    QString StudentId() const { return m_id; }

private:
    QString m_id;
    EditorOpening m_opening;
    FormInstance<TfrmTracerProfile> m_instance;
};

extern TfrmTracerProfile *frmTracerProfile;

#pragma once
#include "core/forminstance.h"
#include "ui_unitSettingTracerStudy.h"

#include <QDialog>

// The tracer-study setting: the lowest graduation year of alumni who may take part and the
// welcome text the alumni front end shows.
class TfrmSettingTracer : public QDialog, public Ui::TfrmSettingTracer {
    Q_OBJECT
public:
    explicit TfrmSettingTracer(QWidget *parent = nullptr);

    void FormCreate();
    void Button1Click();
    void Button2Click() { reject(); }

private:
    FormInstance<TfrmSettingTracer> m_instance;
};

extern TfrmSettingTracer *frmSettingTracer;

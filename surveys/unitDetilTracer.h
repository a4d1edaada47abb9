#pragma once
#include "ui_unitDetilTracer.h"

#include <QDialog>

// The free texts alumni gave with one answer choice, one line each, and their saving to a
// text file.
class TfrmDetilTracer : public QDialog, public Ui::TfrmDetilTracer {
    Q_OBJECT
public:
    explicit TfrmDetilTracer(QWidget *parent = nullptr);

    void Button1Click();
    void Button2Click() { reject(); }
};

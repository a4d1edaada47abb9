#pragma once
#include "grades/unitEntriNilaiKBK.h"

// Staff look at one class's KBK scores, final marks and letters; nothing can be changed, and
// the headers always carry the class's weights.
class TfrmEntriNilaiKBKBrowse : public TfrmEntriNilaiKBK {
    Q_OBJECT
public:
    explicit TfrmEntriNilaiKBKBrowse(QWidget *parent = nullptr);

private:
    FormInstance<TfrmEntriNilaiKBKBrowse> m_browseInstance;
};
extern TfrmEntriNilaiKBKBrowse *frmEntriNilaiKBKBrowse;

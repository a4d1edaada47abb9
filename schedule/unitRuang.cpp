/*
 * Ties the shared room list to its edit dialog: TRuangList does the listing, NewDialog supplies
 * the editor.
 */
#include "schedule/unitRuang.h"

#include "schedule/unitRuang1.h"

TfrmRuang *frmRuang = nullptr;

TfrmRuang::TfrmRuang(QWidget *parent) : TRuangList(parent), m_instance(frmRuang, this)
{
    setObjectName(QStringLiteral("frmRuang"));
    setWindowTitle(QStringLiteral("Setup Ruang"));
}

TRefEdit *TfrmRuang::NewDialog() { return new TfrmRuang1(Opening()); }

/*
 * Sets up a room list that MakeReadOnly and a null NewDialog keep from editing.
 */
#include "schedule/unitRuangBrowse.h"

TfrmRuangBrowse *frmRuangBrowse = nullptr;

TfrmRuangBrowse::TfrmRuangBrowse(QWidget *parent) : TRuangList(parent), m_instance(frmRuangBrowse, this)
{
    setObjectName(QStringLiteral("frmRuangBrowse"));
    setWindowTitle(QStringLiteral("Browse Ruang"));
    MakeReadOnly();
}

#pragma once
#include "core/refbrowse.h"

// Announcements of the user group chosen in the panel, by entry date; ticked rows can be
// deleted together.
class TfrmPengumuman : public TRefBrowse {
    Q_OBJECT
public:
    explicit TfrmPengumuman(QWidget *parent = nullptr);

    plat::ColumnComboBox *cmbOtoritas;
    QPushButton *btnHapus;
    void cmbOtoritasClick() { LoadGrid(); }
    void btnHapusClick();

protected:
    TRefEdit *NewDialog() override;
    void FillFilter() override;

private:
    FormInstance<TfrmPengumuman> m_instance;
};

extern TfrmPengumuman *frmPengumuman;

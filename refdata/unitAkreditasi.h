/*
 * A browse list that leaves the work to TRefBrowse and supplies only its configuration and editor.
 */
#pragma once
#include "core/refbrowse.h"

// Accreditation grades, by name.
class TfrmAkreditasi : public TRefBrowse {
    Q_OBJECT
public:
    explicit TfrmAkreditasi(QWidget *parent = nullptr);

protected:
    TRefEdit *NewDialog() override;

private:
    FormInstance<TfrmAkreditasi> m_instance;
};

extern TfrmAkreditasi *frmAkreditasi;

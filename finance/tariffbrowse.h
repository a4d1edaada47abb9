#pragma once
// What the two tariff lists share: the programme and class-list choices, "&Browse", the button
// that has the server create the missing rows, "&Cetak", amounts shown with separators, and
// the print. Both print through rptTarifKeuangan.frf: its UKT objects are named "UKT", the
// old-tariff ones "LAMA", and each print hides the other set. A list saves its rows as the
// print's snapshot when it loads, so the print shows the last load whatever the choices show now.

#include "core/periodchoices.h"
#include "core/refbrowse.h"

class QDialog;
class QLayout;
namespace plat {
class ClientDataset;
class Report;
}

enum class TariffSet { Ukt, Lama };

class TTariffBrowse : public TRefBrowse {
    Q_OBJECT
public:
    QLabel *lblJurusan;
    plat::ColumnComboBox *cmbJurusan;
    plat::ColumnComboBox *cmbDaftarKelas;
    QPushButton *btnBrowse;
    QPushButton *BitBtn1;  // the server's initial rows
    QPushButton *btnCetak;
    plat::ClientDataset *RsReport;
    plat::Report *frReport1;

    void FormCreate() override;  // the choices; nothing is listed before Browse
    void btnBrowseClick() { LoadGrid(); }
    void BitBtn1Click();
    void btnCetakClick();
    void LoadGrid() override;
    virtual void CreateDefaultTariffs() = 0;

    // A grid column of a whole-rupiah field with thousands separators.
    static plat::GridField::Format AmountColumn(const char *field);

protected:
    struct Tariff {
        TariffSet set;
        QString cdsFile;
        QString defaultsCaption;
        QColor band;
    };
    TTariffBrowse(const Setup &setup, const Tariff &tariff, QWidget *parent);
    // The list's parameters, also those of the snapshot.
    virtual SqlParamList ListParams() const = 0;
    // The print's variables besides the date.
    virtual SqlParamList PrintVariables() const = 0;
    void BindListParams(plat::Query &q) override;

private:
    Tariff m_tariff;
};

// The "&Simpan" and "&Keluar" row under a tariff dialog's fields, and the dialog's layout.
void LayOutTariffDialog(QDialog *dialog, QLayout *fields, QPushButton *&save, QPushButton *&close);

#pragma once
// The tracer study's results: the alumni who completed the questionnaire with their work
// data, how often each choice of the active questions was chosen and the free texts given
// with a choice, optionally for one programme and a range of completion dates; both lists
// exported as workbooks, the free texts as a text file.

#include "core/forminstance.h"
#include "surveys/tracershared.h"

#include <QWidget>

class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QSplitter;
namespace plat {
class ColumnComboBox;
class StringGrid;
}

class TfrmLaporanTracer : public QWidget {
    Q_OBJECT
public:
    explicit TfrmLaporanTracer(QWidget *parent = nullptr);

    enum {
        ColNo, ColId, ColNpm, ColNama, ColProdi, ColAngkatan, ColTglEntri, ColTglLahir, ColEmail, ColAlamat, ColHp,
        ColIpk, ColTglLulus, ColKantor, ColAlamatKantor, ColEmailKantor, ColTeleponKantor, ColKerjaPertama,
        ColAlamatPertama, ColPosisiPertama, ColBulanTahun, ColCount
    };
    enum { VoteNo, VotePertanyaan, VoteVote, VoteId, VoteCount };

    QLabel *Image1;
    QCheckBox *cekProgdi;
    plat::ColumnComboBox *cmbJurusan;
    QCheckBox *cekTanggal;
    QDateEdit *edtTanggal1;
    QDateEdit *edtTanggal2;
    QLineEdit *edtBatas;
    QPushButton *btnBrowse;
    QPushButton *Button2;  // "&Export Excel"
    QPushButton *btnKeluar;
    QMenu *PopupMenu1;
    QSplitter *Splitter1;
    plat::StringGrid *Grid;
    plat::StringGrid *GridJawaban;
    QPlainTextEdit *memoDetil;

    void FormCreate();
    void cekProgdiClick();
    void cekTanggalClick();
    void ResetRespondentGrid();
    void ResetVoteGrid();
    void LoadRespondents();
    void LoadVotes();
    void LoadFreeTexts();
    void btnBrowseClick();
    void Button2Click();
    void ExportDataPesertaTracerStudy1Click();
    void ExportHasilKuesioner1Click();
    void GridJawabanKeyDown(int key);
    void GridJawabanDblClick();
    void btnKeluarClick() { close(); }

private:
    // The values of the respondents' filters: a filter whose box is not ticked is switched off.
    TracerParams filterParams() const;
    void exportGrid(plat::StringGrid *grid, const QString &prefix);

    FormInstance<TfrmLaporanTracer> m_instance;
};

extern TfrmLaporanTracer *frmLaporanTracer;

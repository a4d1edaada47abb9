#pragma once
#include "core/forminstance.h"
#include "transcripts/transcriptprint.h"
#include "ui_unitCetakTranskripInggris.h"

#include <memory>
#include <utility>
#include <vector>

// The transcripts with English texts: the English one (English names, the student's
// specialisation and the common courses, graduation data and a print date) and the bilingual
// one (Indonesian and English names side by side, every valid graded row). One window; what
// differs between the two is its kind. Printing needs no open balance only.
class TEnglishTranscriptWindow : public TTranscriptPrintWindow, public Ui::TfrmCetakTranskripInggris {
    Q_OBJECT
public:
    ~TEnglishTranscriptWindow() override;

    void FormCreate() override;
    void LoadGrid() override;
    void SaveSnapshot() override;
    void PrintReport() override;
    // The GPA refreshed into the box, with the predicate of the new GPA.
    void RefreshGpa();

    // Information box rows both kinds share.
    enum Info : int {
        Angkatan = 1, Konsentrasi, Nirm, Dekan, Kurikulum, StatusAkademik, Ipk, JalurMasuk, SaldoAkhir,
        KodeKonsentrasi, Jurusan, Fakultas, Rektor, Predikat
    };
    // The bilingual kind's rows after those (stated here: this file describes both kinds).
    enum BilingualInfo : int { JurusanEng = Predikat + 1, FakultasEng, KonsentrasiEng };
    int InfoRowCount() const { return int(m_kind.box.size()); }

protected:
    // What one kind of the window is made of.
    struct Kind {
        quint8 lookupCode = 0;
        QString formName;                       // the window's name, by which the menu finds it open
        QString caption;
        QString columns;                        // of the student statement
        std::vector<StudentInfoRow> box;     // the information box
        QStringList titles;                     // of the list
        QStringList nameFields;                 // the list's name columns from column 4
        bool bySpecialisation = true;           // the list: his specialisation and the common courses only
        QString snapshotNames;                  // the snapshot's name columns
        QString templateFile;
        bool printDate = true;                  // the print date picker and `tglcetak`
        bool englishServerDate = false;         // `tanggal` as the server's English date
        std::vector<std::pair<QString, int>> boxVariables;  // report variable, box row
    };
    TEnglishTranscriptWindow(Kind kind, QWidget *parent);
    static Kind EnglishKind();
    static Kind BilingualKind();

    void LoadLists() override;

private:
    QString specialisationFilter() const;
    Kind m_kind;
};

// "Cetak Transkrip Bahasa Inggris".
class TfrmCetakTranskripInggris : public TEnglishTranscriptWindow {
    Q_OBJECT
public:
    explicit TfrmCetakTranskripInggris(QWidget *parent = nullptr);
    ~TfrmCetakTranskripInggris() override;

    enum EnglishInfo : int { Ta = Predikat + 1, Yudisium, NoSeri, Dob };

private:
    FormInstance<TfrmCetakTranskripInggris> m_instance;
};

extern TfrmCetakTranskripInggris *frmCetakTranskripInggris;

#pragma once
// The applicant header of the re-registration screens: the intake year, the applicant found by
// form number (or test number) with his programme, NIM and acceptance, and, where the screen
// shows money, his test number with the bill and paid sums of his lines under it. The found
// applicant's id is held in the hint of the form-number text.

#include <QGroupBox>
#include <QString>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace applicantheader {
extern const QString kNotAccepted;        // "CALON MAHASISWA BELUM DITERIMA"
extern const QString kAlreadyStudent;     // + the NIM
extern const QString kNotYetStudent;      // with its trailing blank
extern const QString kCancelFirst;        // lists of an applicant who is already a student
}  // namespace applicantheader

class TApplicantHeader : public QGroupBox {
    Q_OBJECT
public:
    enum class Kind {
        Plain,      // the cancellation: no test number, no sums
        WithSums,   // test number, "TAGIHAN UKT" and the paid sum
    };
    // What a search found.
    struct Found {
        QString id;
        QString npm;
        QString testNumber;
        bool accepted = false;
        qint64 paid = 0;
    };

    TApplicantHeader(Kind kind, const QString &paidCaption, QWidget *parent = nullptr);

    QComboBox *lblAngkatan;
    QLabel *lblNoFormulir;
    QLabel *lblNomorUjian = nullptr;
    QLabel *lblNama;
    QLabel *lblGelombang;
    QLabel *lblJurusan;
    QLabel *lblNIM;
    QLabel *lblDiterima;
    QLabel *lblTagihan = nullptr;
    QLabel *lblBayaran = nullptr;

    // Fills the year list with the current intake chosen.
    void FillYears();
    // Empties every shown field and forgets the held applicant.
    void Clear();
    // Finds the applicant of the chosen intake whose form number (or, with byTestNumberToo,
    // test number) is `number`, sent as typed. Not found: the refusal (with the intake year
    // where yearInMessage) and false; found: the fields shown, the id held, true.
    bool Find(const QString &number, bool byTestNumberToo, bool yearInMessage, Found &found);
    QString HeldId() const;
    bool IsAlreadyStudent() const;

private:
    Kind m_kind;
};

// The search group " NOMOR FORMULIR ": the form-number field (upper case, at most 10
// characters) and its "&OK" button.
QGroupBox *MakeFormNumberSearch(QLineEdit *&edtCariFormulir, QPushButton *&btnCari);

#pragma once
// What the one-student KRS windows share (entry, bypass, view, restore): on the student header,
// the fifteen-row summary read with the period's charges, and the KRS rows of the period in the
// window's own grid. A window states its grid's columns and whether it asks the server's
// admission question.

#include "core/forminstance.h"
#include "core/studentheader.h"
#include "platform/stringgrid.h"

#include <QStringList>

#include <vector>

namespace plat {
class Query;
}

// Rows of the summary (BoxKeterangan), counted from 1 like the window counts them.
namespace KrsSummary {
enum : int {
    Angkatan = 1, Konsentrasi, Nirm, DosenPa, Kurikulum, StatusAkademik, Ipk, SksProgram, SaldoAkhir, TagihanUkt,
    BayarUkt, TagihanUkv, BayarUkv, StatusReduksi, StatusCetakKrs, Count = StatusCetakKrs
};
}

// The statements of the student load: the student with his summary (bound: thakad, semester,
// perkuliahan, npm, progdi_id and, by class list, daftarkelas_id; the admission answer as
// fn_caninsertkrs when asked), and his KRS rows of the period (mahasiswa_id, thakad, semester,
// perkuliahan).
QString KrsStudentSql(bool asksAdmission, bool byClassList);
const QString &KrsRowsSql();

// One grid column of the KRS rows: its title, what fills it, left-aligned or centred.
struct KrsColumn {
    QString title;
    plat::GridField::Format fill;  // empty: the column stays blank (the number column)
    bool left = false;
};

class TKrsStudentWindow : public TStudentHeaderWindow {
    Q_OBJECT
public:
    // The period's KRS grid: its UKV charge column, the same in every window built on this one.
    static constexpr int kUkvCol = 8;

    ~TKrsStudentWindow() override;

    // Choosing a programme takes the class list's period again and empties the rows.
    virtual void cmbJurusanClick() { cmbDaftarKelasClick(); }
    virtual void InitGrid();
    virtual void LoadKrsRows();
    void FormClose() { close(); }

    // Grid column of the KRS id (hidden).
    static constexpr int kIdCol = 1;

protected:
    struct Controls : HeaderControls {
        plat::StringGrid *grid = nullptr;
    };

    // The controls of a layout that names them as the KRS windows do.
    template <class Form>
    static Controls ControlsOf(Form *f)
    {
        Controls c;
        HeaderControlsOf(f, c);
        c.grid = f->Grid;
        return c;
    }

    explicit TKrsStudentWindow(QWidget *parent = nullptr);
    // After the layout is set up: the controls, the grid's columns, and whether the student
    // statement carries the server's admission answer.
    void Bind(const Controls &controls, std::vector<KrsColumn> columns, bool asksAdmission);

    // A student was found: the server's admission answer (empty when not asked).
    virtual void AdmissionAnswered(const QString & /*admission*/) {}
    // After a found student's KRS rows were loaded.
    virtual void StudentLoaded() {}
    // Delete on the KRS rows: the current row through the server's delete, after the
    // confirmation; the row leaves the grid. False when nothing was asked or the operator declined.
    bool DeleteCurrentKrsRow();
    // Whether the KRS rows end with the empty entry row.
    virtual bool HasEntryRow() const { return false; }
    // Widths fixed after sizing (the UKV column).
    virtual void AfterSizing() {}

    plat::StringGrid *grid() const { return m_grid; }

    QString StudentSql() const override;
    SqlParamList StudentParams(const QString &nim) const override;
    void StudentFound(const plat::Query &q) override;
    void LoadLists() override;
    void ChoiceChanged() override { InitGrid(); }

private:
    plat::StringGrid *m_grid = nullptr;
    std::vector<KrsColumn> m_columns;
    bool m_asksAdmission = false;
    QString m_admission;
};

// The columns every KRS rows grid begins with (number .. special tariff, 10) and ends with
// (letter grade, workstation, user, date of the last change, flag); the marks between are
// each window's.
std::vector<KrsColumn> KrsLeadingColumns();
std::vector<KrsColumn> KrsTrailingColumns();
// The leading columns, one per mark field with its title, then the trailing ones.
std::vector<KrsColumn> KrsColumnsWithMarks(const std::vector<std::pair<QString, QString>> &marks);

// Column fillers of the KRS rows' statement.
plat::GridField::Format KrsFieldText(const QString &field);
plat::GridField::Format KrsFieldTrimmed(const QString &field);
plat::GridField::Format KrsFieldBlankPrefixed(const QString &field);
plat::GridField::Format KrsFieldDateTime(const QString &field);

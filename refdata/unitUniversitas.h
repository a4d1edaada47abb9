#pragma once
#include "core/refform.h"
#include "ui_unitUniversitas.h"

#include <QDialog>
#include <QList>

class QDateEdit;
class QKeyEvent;
class QLineEdit;
class QPlainTextEdit;

// A form that edits the one row of a table in place (the institution profile, the legal
// body): the row is loaded at creation and after each save, and a save writes that row only.
class TProfileForm : public QDialog {
    Q_OBJECT
public:
    void FormCreate() { LoadProfile(); }
    void LoadProfile();
    void SaveProfile();
    void btnSimpanClick();
    void btnKeluarClick() { reject(); }
    // Date edits take digits, "/", backspace, line feed and Enter; true when the key was swallowed.
    bool edtTglBerdiriKeyPress(QKeyEvent *key);
    // The row being edited; empty when the table holds none.
    QString RowKey() const { return m_key; }

protected:
    struct Statements {
        QString loadSql;     // the first row in key order
        QString updateSql;   // sets the row whose key is bound to keyParam
        QString keyColumn;
        QString keyParam;
    };
    explicit TProfileForm(QWidget *parent = nullptr);
    void Configure(const Statements &statements) { m_sql = statements; }
    // After the layout: the buttons found by name get their handlers.
    void ConnectButtons();
    void Field(QLineEdit *edit, const QString &column, const QString &param);
    void Field(QPlainTextEdit *memo, const QString &column, const QString &param);
    // A date as "DD/MM/YYYY" text in its edit, which its picker only fills; empty stores null.
    void DateField(QLineEdit *edit, QDateEdit *picker, const QString &column, const QString &param);
    // What is typed into the edit turns upper case.
    static void UpperCase(QLineEdit *edit);
    void PickerChanged(QDateEdit *picker);
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Column {
        QWidget *field;
        QString column;
        QString param;
        bool date;
    };
    Statements m_sql;
    QList<Column> m_columns;
    QList<QPair<QDateEdit *, QLineEdit *>> m_pickers;
    QString m_key;
    bool m_limited = false;
};

// The institution profile; the login reads it into the report headers.
class TfrmUniversitas : public TProfileForm, public Ui::TfrmUniversitas {
    Q_OBJECT
public:
    explicit TfrmUniversitas(QWidget *parent = nullptr);
    void dateTglBerdiriChange() { PickerChanged(dateTglBerdiri); }
    void dateTglSKChange() { PickerChanged(dateTglSK); }

private:
    FormInstance<TfrmUniversitas> m_instance;
};

extern TfrmUniversitas *frmUniversitas;

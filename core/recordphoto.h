#pragma once
// The photo of a person's record (a student, a staff member), read and replaced through a
// connection of the form's own with the data module's settings, apart from the record's
// statements: the new photo is committed at once. Every new picture is first reduced to the
// 200 x 265 thumbnail, which is what is stored.
//
//   photo = new RecordPhoto(QStringLiteral("tbl_mahasiswa"), QStringLiteral("f_mahasiswa_id"), this);
//   photo->Attach(FotoMhs, this, [this] { FotoMhsDblClick(); });  // once, after the layout
//   photo->Prepare();                         // at creation
//   photo->ShowRecord(id);                    // the record's photo in FotoMhs
//   photo->ReplaceShown();                    // in FotoMhsDblClick
// The form's closing hides the balloon and ends the photo's connection.

#include <QByteArray>
#include <QObject>
#include <QPixmap>
#include <QString>

#include <functional>

class QDialog;
class QLabel;
namespace plat {
class Connection;
class Query;
}

class RecordPhoto : public QObject {
    Q_OBJECT
public:
    // The table and its key column are the program's own names, never outside input.
    RecordPhoto(const QString &table, const QString &idColumn, QObject *parent = nullptr);
    ~RecordPhoto() override;

    plat::Connection *ZConn;
    plat::Query *ZQuery;

    // The column that holds the photo (f_foto unless set; the program's own name).
    void SetPhotoColumn(const QString &column) { m_photoColumn = column; }

    // Closes, disconnects and copies the data module's connection settings.
    void Prepare();
    // The photo of the row whose key is id (nothing for an empty id or no such row).
    QByteArray Load(const QString &id) { return LoadBy(m_idColumn, id); }
    // The photo of the row found by another unique column of the program's (a NIP).
    QByteArray LoadBy(const QString &column, const QString &value);
    // Asks for a JPEG (the dialog opens in the user's home folder), makes its thumbnail and
    // stores it in the loaded row. False, writing nothing, without a loaded row or when the
    // operator cancels.
    bool Replace();
    // Ends the photo's connection; nothing is loaded afterwards.
    void Close();

    // The label that shows the photo on form: a double-click there runs onDoubleClick (none on
    // a read-only form), the mouse over it shows the label's hint in the balloon (only where
    // the photo can be replaced), and the form's closing runs Close.
    void Attach(QLabel *label, QDialog *form, std::function<void()> onDoubleClick = {});
    // Loads the record's photo and shows it in the label (nothing for an empty id).
    void ShowRecord(const QString &id);
    // Replace, then shows the new photo; false when nothing changed.
    bool ReplaceShown();

    bool IsLoaded() const { return !m_rowId.isEmpty(); }
    QString RowId() const { return m_rowId; }  // the key of the loaded row
    QByteArray Photo() const { return m_photo; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void beforeConnect();
    QLabel *m_label = nullptr;
    std::function<void()> m_onDoubleClick;
    QString m_table;
    QString m_idColumn;
    QString m_photoColumn = QStringLiteral("f_foto");
    QString m_rowId;
    QByteArray m_photo;
};

// A stored photo this small holds no picture worth showing.
constexpr qint64 kSmallestPhoto = 500;

// Shows a photo's bytes in the label: the picture when larger than 500 bytes and readable,
// else the main window's default photo.
void ShowPhoto(QLabel *label, const QByteArray &photo);

// Shows the student's photo from the local cache, when it has been cached; a small or
// unreadable file shows the default photo.
void ShowCachedStudentPhoto(QLabel *label, const QString &nim);
// What a cached photo file shows: the file when larger than 500 bytes, else the default photo;
// a null pixmap when there is no such file (a list preview then keeps what it showed).
QPixmap CachedPhoto(const QString &path);

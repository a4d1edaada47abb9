/*
 * Keeps one photo at a time, the key and bytes of the row last loaded, and moves it between the
 * table, a JPEG file and a label. Prepare has to run before the first load, because ZConn has no
 * server settings until they are copied from the data module's connection. LoadBy then fills the
 * key and the bytes, Replace writes back to exactly that key, and Close drops both along with the
 * connection. The free functions at the end choose between a picture and the default photo, for
 * stored bytes and for cached files.
 */
#include "core/recordphoto.h"

#include "core/helpers.h"
#include "core/profiles.h"
#include "core/session.h"
#include "core/shell.h"
#include "core/unitDM.h"
#include "platform/connection.h"
#include "platform/dberror.h"
#include "platform/dialogs.h"
#include "platform/guard.h"
#include "platform/query.h"
#include "platform/waitcursor.h"

#include <QDialog>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QLabel>

namespace {
const QString kBlobProperty = QStringLiteral("oidasblob=yes");
}

RecordPhoto::RecordPhoto(const QString &table, const QString &idColumn, QObject *parent)
    : QObject(parent), m_table(table), m_idColumn(idColumn)
{
    ZConn = new plat::Connection(this);
    ZConn->transactionSettings = &ActingUserSettings;
    ZConn->setObjectName(QStringLiteral("ZConn"));
    ZQuery = new plat::Query(ZConn, this);
    ZQuery->setObjectName(QStringLiteral("ZQuery"));
    plat::connectGuarded(ZConn, &plat::Connection::beforeConnect, this, &RecordPhoto::beforeConnect);
}

RecordPhoto::~RecordPhoto()
{
    // The query leaves its connection before the connection goes.
    delete ZQuery;
    // Both objects are children of this one; deleting them here takes them off its child list, so
    // QObject's destructor does not delete them a second time.
    delete ZConn;
}

void RecordPhoto::Prepare()
{
    // Query and connection are shut down first, so the next connect is made with the settings
    // copied below.
    ZQuery->close();
    ZConn->disconnectFromServer();
    const plat::Connection *main = DM->ZDBConn;
    ZConn->database = main->database;
    ZConn->host = main->host;
    ZConn->user = main->user;
    ZConn->password = main->password;
    ZConn->port = main->port;
    ZConn->protocol = main->protocol;
    ZConn->connectTimeoutSeconds = main->connectTimeoutSeconds;
    ZConn->lockTimeoutSeconds = main->lockTimeoutSeconds;
    ZConn->statementTimeoutSeconds = main->statementTimeoutSeconds;
    ZConn->noAnswerGraceSeconds = main->noAnswerGraceSeconds;
    // The SSL settings too: the photo travels the same network as everything else.
    ZConn->properties = SslLines(main->properties);
}

// Runs at every connect, because Prepare assigns the whole property list and so drops this line;
// the check keeps a reconnect from adding it twice.
void RecordPhoto::beforeConnect()
{
    // The photo column is read and written as bytes.
    if (!ZConn->properties.contains(kBlobProperty))
        ZConn->properties << kBlobProperty;
}

QByteArray RecordPhoto::LoadBy(const QString &column, const QString &value)
{
    // Forgotten before anything can return or throw, so an empty value, a missing row or a failed
    // statement never leaves an earlier row for Replace to overwrite.
    m_rowId.clear();
    m_photo.clear();
    if (value.isEmpty())
        return {};
    plat::WaitCursor busy;
    ZQuery->close();
    ZQuery->setSql(QStringLiteral(" select %1, %4  from %2 where %3 = :id ").arg(m_idColumn, m_table, column, m_photoColumn));
    ZQuery->param(QStringLiteral("id")).setValue(value);
    ZQuery->open();
    if (!ZQuery->isEmpty()) {
        // The key comes from the row, not from value, which may belong to another column; Replace
        // updates by this key.
        m_rowId = ZQuery->field(m_idColumn).asString();
        m_photo = ZQuery->field(m_photoColumn).asBytes();
    }
    ZQuery->close();
    return m_photo;
}

bool RecordPhoto::Replace()
{
    if (m_rowId.isEmpty())
        return false;  // only the photo of a loaded record can change
    QString path = plat::dialogs().openFileName(QStringLiteral("Foto Mahasiswa"), QDir::homePath(),
                                                QStringLiteral("JPEG files (*.jpg)"));
    if (path.isEmpty())
        return false;
    // Has to precede the read: whatever the file holds afterwards is what gets stored.
    MakeThumbnail(path);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw plat::Error(QStringLiteral("Cannot read file \"%1\"").arg(path));
    const QByteArray photo = file.readAll();
    ZQuery->close();
    ZQuery->setSql(QStringLiteral("update %1 set %3 = :foto where %2 = :id").arg(m_table, m_idColumn, m_photoColumn));
    ZQuery->param(QStringLiteral("foto")).setValue(photo);
    ZQuery->param(QStringLiteral("id")).setValue(m_rowId);
    ZQuery->execute();
    ZQuery->close();
    // Set only after the update has run, so an exception from it leaves the old bytes in place.
    m_photo = photo;
    return true;
}

void RecordPhoto::Attach(QLabel *label, QDialog *form, std::function<void()> onDoubleClick)
{
    m_label = label;
    m_onDoubleClick = std::move(onDoubleClick);
    label->installEventFilter(this);
    // Without tracking, Qt reports mouse moves only while a button is held, and the balloon would
    // not appear on hovering.
    label->setMouseTracking(bool(m_onDoubleClick));
    connect(form, &QDialog::finished, this, [this] { plat::runGuarded([this] { Close(); }); });
}

// An empty id returns before Load, so the label and the row loaded earlier both stay; an id
// without a row gives empty bytes and thus the default photo.
void RecordPhoto::ShowRecord(const QString &id)
{
    if (id.isEmpty())
        return;
    const QByteArray photo = Load(id);
    if (m_label)
        ShowPhoto(m_label, photo);
}

bool RecordPhoto::ReplaceShown()
{
    if (!Replace())
        return false;
    if (m_label)
        ShowPhoto(m_label, m_photo);
    return true;
}

bool RecordPhoto::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_label && m_onDoubleClick) {
        if (event->type() == QEvent::MouseButtonDblClick) {
            plat::runGuarded(m_onDoubleClick);
            return true;
        }
        // The balloon is asked for only while none shows, since moves arrive in a stream; unlike
        // the double-click, a move is still passed on to the label.
        if (event->type() == QEvent::MouseMove && !Shell().balloonShowing())
            Shell().showBalloon(m_label, m_label->toolTip());
    }
    return QObject::eventFilter(watched, event);
}

void RecordPhoto::Close()
{
    if (m_label && m_onDoubleClick)
        Shell().hideBalloon();
    if (m_label)
        m_label->repaint();
    ZQuery->close();
    ZConn->disconnectFromServer();
    m_rowId.clear();
    m_photo.clear();
}

void ShowPhoto(QLabel *label, const QByteArray &photo)
{
    QPixmap picture;
    // 500 bytes give the default photo, 501 are decoded; when decoding fails the pixmap stays null
    // and the default is used too.
    if (photo.size() > kSmallestPhoto)
        picture.loadFromData(photo);
    label->setPixmap(picture.isNull() ? Shell().defaultPhoto() : picture);
    label->repaint();
}

QPixmap CachedPhoto(const QString &path)
{
    const QFileInfo file(path);
    if (!file.exists())
        return {};
    if (file.size() <= kSmallestPhoto)
        return Shell().defaultPhoto();
    // Qt returns a null pixmap for a file it cannot decode, so callers get null for an unreadable
    // file as well as for a missing one.
    return QPixmap(file.filePath());
}

void ShowCachedStudentPhoto(QLabel *label, const QString &nim)
{
    const QString path = StudentPhotoPath(nim);
    if (!QFileInfo::exists(path))
        return;
    // The file was found above, so null here means unreadable, and the default photo takes its
    // place.
    const QPixmap photo = CachedPhoto(path);
    label->setPixmap(photo.isNull() ? Shell().defaultPhoto() : photo);
}

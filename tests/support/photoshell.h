#pragma once
// The main window's pictures for tests of photo screens: the header picture of the program and
// a plain grey default photo, told apart from any real photo.

#include "core/shell.h"

#include <QImage>
#include <QPixmap>

namespace testsupport {

class PhotoShell : public ShellServices {
public:
    explicit PhotoShell(const QString &headerPicture) : m_header(headerPicture)
    {
        QImage blank(150, 200, QImage::Format_RGB32);
        blank.fill(Qt::darkGray);
        m_default = QPixmap::fromImage(blank);
    }
    QPixmap headerPicture() const override { return QPixmap(m_header); }
    QPixmap defaultPhoto() const override { return m_default; }

private:
    QString m_header;
    QPixmap m_default;
};

inline bool SamePicture(const QPixmap &a, const QPixmap &b) { return !a.isNull() && a.toImage() == b.toImage(); }

} // namespace testsupport

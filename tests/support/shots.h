#pragma once
// Pictures of windows and pages, for looking at by eye. They are kept in the folder
// RUV_SHOT_DIR names; a test that keeps them in a folder of its own when it is unset passes
// that folder as the fallback. With neither, a picture is only drawn.

#include <QString>

class QImage;
class QPixmap;

namespace testsupport {

// RUV_SHOT_DIR when set, else fallback (empty: pictures are not kept).
QString shotDir(const QString &fallback = {});

// Saves the picture as `name` in shotDir(fallback). False for a picture that could not be
// drawn (null) or could not be written; true when saved or when there is no folder to keep it.
bool saveShot(const QImage &picture, const QString &name, const QString &fallback = {});
bool saveShot(const QPixmap &picture, const QString &name, const QString &fallback = {});

} // namespace testsupport

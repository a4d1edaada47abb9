/*
 * Gives Qt's date fields, calendars and standard dialogs the Indonesian locale and loads Qt's own
 * translated texts. One event filter on the application catches each widget as it is polished, so
 * the windows need no code for it. The filter lets every event through to its widget.
 */
#include "platform/indonesian.h"

#include "platform/datetyping.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QDateTimeEdit>
#include <QDialog>
#include <QEvent>
#include <QFileDialog>
#include <QInputDialog>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QTranslator>

namespace plat {

namespace {

const QLocale kIndonesian(QLocale::Indonesian, QLocale::Indonesia);

class LocaleSetter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The application's filter sees the events of objects that are no widgets too, so this
        // test must come before the cast.
        if (event->type() != QEvent::Polish || !watched->isWidgetType())
            return false;
        auto *w = static_cast<QWidget *>(watched);
        if (auto *edit = qobject_cast<QDateTimeEdit *>(w)) {
            // The picker keeps the format the program gave it; only the names change.
            const QString format = edit->displayFormat();
            edit->setLocale(kIndonesian);
            edit->setDisplayFormat(format);
            // The calendar is null for a field without a calendar popup.
            if (QCalendarWidget *calendar = edit->calendarWidget())
                calendar->setLocale(kIndonesian);
            TakeTypedDates(edit);
        } else if (qobject_cast<QCalendarWidget *>(w) || qobject_cast<QFileDialog *>(w)
                   || qobject_cast<QMessageBox *>(w) || qobject_cast<QInputDialog *>(w)) {
            w->setLocale(kIndonesian);
        }
        return false;
    }
};

} // namespace

void UseIndonesianWidgets(QApplication *app)
{
    // Later calls find the filter set and do nothing, so it is installed only once.
    static LocaleSetter *setter = nullptr;
    if (setter)
        return;
    setter = new LocaleSetter(app);
    app->installEventFilter(setter);
}

bool LoadQtIndonesian(QApplication *app)
{
    auto *translator = new QTranslator(app);
    if (!translator->load(kIndonesian, QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        // On failure nothing is installed and the texts stay as they were.
        delete translator;
        return false;
    }
    app->installTranslator(translator);
    return true;
}

} // namespace plat

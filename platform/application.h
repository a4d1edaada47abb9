#pragma once
#include <QApplication>

namespace plat {

// The application object: an exception that escapes any event handler is reported through the
// standard error dialog instead of ending the program.
class Application : public QApplication {
    Q_OBJECT
public:
    Application(int &argc, char **argv) : QApplication(argc, argv) {}
    bool notify(QObject *receiver, QEvent *event) override;
};

} // namespace plat

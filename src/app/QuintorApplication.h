#pragma once
// The program's application object. Qt does not let an exception cross its event dispatch,
// so notify() catches every exception that escapes an event handler (a failed save, a date
// that does not convert) and hands it to the installed error handler, the main window's
// global handler; the operation that raised it is abandoned and the program goes on.

#include <QApplication>

#include <exception>
#include <functional>

namespace quintor {

class QuintorApplication : public QApplication {
    Q_OBJECT
public:
    using ErrorHandler = std::function<void(const std::exception &)>;

    QuintorApplication(int &argc, char **argv);
    ~QuintorApplication() override;

    bool notify(QObject *receiver, QEvent *event) override;

    // The handler of escaped exceptions (the main window installs its own). Without one the
    // translated message is shown with MsgAtencao.
    static void setErrorHandler(ErrorHandler handler);
    static const ErrorHandler &errorHandler();

    // Hands the exception being handled (inside a catch block) to the error handler, the
    // way notify() does; for code that runs outside of event dispatch.
    static void handleCurrentException() noexcept;
};

} // namespace quintor

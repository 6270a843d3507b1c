#include "app/QuintorApplication.h"

#include "db/ErrorMessages.h"
#include "db/DbError.h"
#include "framework/AcceleratorKeys.h"
#include "framework/Mensagens.h"

#include <QtGlobal>

namespace quintor {

namespace {

QuintorApplication::ErrorHandler &installedHandler()
{
    static QuintorApplication::ErrorHandler handler;
    return handler;
}

void showDefault(const std::exception &error)
{
    MsgAtencao(errorMessage(error));
}

} // namespace

QuintorApplication::QuintorApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{
    // Alt+letter presses the first control that marks the letter, in every window.
    AcceleratorKeys::install();
}

QuintorApplication::~QuintorApplication() = default;

void QuintorApplication::setErrorHandler(ErrorHandler handler)
{
    installedHandler() = std::move(handler);
}

const QuintorApplication::ErrorHandler &QuintorApplication::errorHandler()
{
    return installedHandler();
}

void QuintorApplication::handleCurrentException() noexcept
{
    try {
        try {
            throw;
        } catch (const SilentAbort &) {
            // The operation already told the user why it stopped.
        } catch (const std::exception &error) {
            if (const ErrorHandler &handler = installedHandler())
                handler(error);
            else
                showDefault(error);
        } catch (...) {
            const std::runtime_error unknown("Erro inesperado.");
            if (const ErrorHandler &handler = installedHandler())
                handler(unknown);
            else
                showDefault(unknown);
        }
    } catch (...) {
        // The handler itself failed (no way left to tell the user): the program goes on.
        qWarning("quintor: the global error handler failed");
    }
}

bool QuintorApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        handleCurrentException();
        return false;
    }
}

} // namespace quintor

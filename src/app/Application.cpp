#include "app/Application.h"

#include <QApplication>
#include <QLabel>

namespace quintor {

int runApplication(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QLabel label(QStringLiteral("Quintor"));
    label.resize(400, 200);
    label.show();
    return app.exec();
}

} // namespace quintor

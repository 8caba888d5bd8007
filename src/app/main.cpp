#include "config.h"
#include "interaction/qtuserinteraction.h"
#include "startup.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QtUserInteraction interaction;
    setUserInteraction(&interaction);
    return RunQuillon(app);
}

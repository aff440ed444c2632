#include "programend.h"

#include <QCoreApplication>

void ProgramEnd::leaveEventLoop()
{
    QCoreApplication::exit(0);
}

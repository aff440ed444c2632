#include "programend.h"

#include <QCoreApplication>

void ProgramEnd::request()
{
    QCoreApplication::exit(0);
}

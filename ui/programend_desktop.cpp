#include "programend.h"

#include <QCoreApplication>

void endProgram()
{
    QCoreApplication::exit(0);
}

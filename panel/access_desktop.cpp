#include "access.h"

void Access::mirrorToPage(TForm1 *) { }

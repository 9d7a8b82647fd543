#pragma once
// All tool windows of the main window, for code that meets several of them.

#include "ui/main/AtFnd.h"
#include "ui/main/GrTon.h"
#include "ui/main/Keybd.h"
#include "ui/main/Liste.h"

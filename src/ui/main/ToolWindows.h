#pragma once
// All tool windows of the main window, for code that meets several of them.

#include "ui/tools/AutoFindWindow.h"
#include "ui/tools/RootWindow.h"
#include "ui/tools/KeyboardWindow.h"
#include "ui/tools/ChordListWindow.h"

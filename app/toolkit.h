#pragma once
// How the window wants Qt set up. The game and its window tests share it, so
// both draw alike.

#include <QFont>

namespace kestovar {

// Before the application object exists.
void prepareToolkit();
// Once the application object exists, before the first window.
void setUpApplication();

// The face of every button, box and label on the table.
QFont tableFont(int pixelSize, bool bold);

}  // namespace kestovar

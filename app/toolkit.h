#pragma once
// How the window wants Qt set up; must run before the application object
// exists. The game and its window tests share it, so both draw alike.

namespace kestovar {

void prepareToolkit();

}  // namespace kestovar

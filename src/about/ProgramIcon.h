#pragma once
// The program's icon, drawn in code like the About picture: a card reader
// with a card in front of it. The window uses it, and at build time it is
// written as the PNG files of the desktop's icon theme.
#include <QImage>

// The icon as a square image of `size` pixels with a transparent background.
QImage programIcon(int size);

#pragma once
// The program's pictures, drawn by code: bitmap 102 (the splash window) and bitmap 103
// (the bulb of the tip dialog). Other numbers give a null image.

#include <QImage>

QImage LoadMavixBitmap(int id);

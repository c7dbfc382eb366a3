#pragma once
// The pictures of KOVENWIN drawn by code: the sixteen glyphs of the speed bar and the
// program's picture (KOVENWIN.BMP, 480 x 300), which the splash window and the info box
// show.

#include <QIcon>
#include <QImage>

#include <string_view>

// The glyph of a speed bar button by its name (16 x 16; an unknown name gives a blank one).
QImage SpeedGlyphImage(std::string_view button);
QIcon SpeedGlyph(std::string_view button);

QImage ProgramPicture();

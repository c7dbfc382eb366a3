#pragma once
// The background of a picture shown on a form.

class QImage;

// Fills the area of the image that has the colour of its top-left pixel, and touches it,
// with the button-face colour.
void FillBackground(QImage& image);
